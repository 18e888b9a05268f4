/*
 * Links the command line to recorded runs: it loads a record from a file, sets up a run from a
 * record, or attaches a recorder to a new run. Replaying and recording each seed the random
 * generator themselves, so either must happen before the run draws its first number.
 */
#include "game/play/autoplay/RunReplay.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "game/frame/GameData.hpp"
#include "game/play/autoplay/RunRecorder.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/stages/RunRequest.hpp"

#include <fstream>
#include <random>
#include <sstream>

std::shared_ptr<const RunRecord> ReadRunRecord(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        dv::Log::Error("--replay: cannot read " + path);
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<RunRecord> record = RunRecord::Read(text.str(), error);
    if (!record) {
        dv::Log::Error("--replay: " + path + ", " + error);
        return nullptr;
    }
    return std::make_shared<const RunRecord>(std::move(*record));
}

void StartFromRecord(const RunRecord& record, RunRequest& request) {
    dv::Random::Seed(record.seed);
    request.stageNo = record.stage;
    request.isBoss = record.boss;
    request.characterIndex = record.character;
    if (const CharacterDatas* catalogue = CharacterDatas::Asset()) {
        const auto& list = catalogue->stageDifficultDatas;
        // Only the upper end is checked, because RunRecord::Read already refuses a negative index.
        if (record.character < static_cast<int>(list.size())) {
            const int id = list[static_cast<std::size_t>(record.character)].id;
            // The character is made owned and given the recorded level in GameData itself,
            // whatever it held before.
            GameData::setBallOwned(id, true);
            GameData::setCharacterLevel(id, record.level);
        } else {
            dv::Log::Error("--replay: no character at " + std::to_string(record.character));
        }
    }
}

void RecordRun(dv::Engine& engine, const RunOptions& options) {
    // A given seed of 0 is used as it is; a new one is drawn only when none was given.
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    // Seeded here, where the replay seeds too, so both runs draw the same numbers from here on.
    dv::Random::Seed(seed);
    auto* recorder = engine.persistentScene().CreateGameObject("RunRecorder")->AddComponent<RunRecorder>();
    // Set before the recorder's first save, which needs both the path and the seed.
    recorder->path = options.record;
    recorder->seed = seed;
}
