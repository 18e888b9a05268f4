#pragma once

// The physics bridge in one include.
#include "engine/physics/BallSetup.hpp"
#include "engine/physics/Bounds2D.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsMaterial2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
