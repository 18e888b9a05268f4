#pragma once

// The kind of a reward that flies into the currency bar.
enum class ItemGetType { Coin = 0, Gem = 1, Book = 2, Exp = 3 };
