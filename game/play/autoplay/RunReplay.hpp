#pragma once

#include "game/RunOptions.hpp"
#include "game/play/autoplay/RunRecord.hpp"

#include <memory>
#include <string>

namespace dv {
class Engine;
}

struct RunRequest;

// The command line's --record and --replay.

// The record in `path`, or nothing after logging which file and line are wrong.
std::shared_ptr<const RunRecord> ReadRunRecord(const std::string& path);

// Makes the run start as the record's did: its seed, stage, boss flag, character and level.
void StartFromRecord(const RunRecord& record, RunRequest& request);

// Records the run into options.record. Without --seed a seed is drawn, used and written down, so
// that any run can be replayed.
void RecordRun(dv::Engine& engine, const RunOptions& options);
