/*
 * Watches the running game and turns what changed since the last update into record entries.
 * Update waits for a started game with a player, notes the start values once, then compares
 * rockets, volley state and the continue flag with what it saw before, saving after each entry.
 * Once the game is gone after a start, it records nothing more.
 */
#include "game/play/autoplay/RunRecorder.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/frame/GameData.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/player/ButtonRocket.hpp"
#include "game/play/player/Player.hpp"
#include "game/play/rocket/Roket.hpp"
#include "game/progression/CharacterDatas.hpp"

#include <cmath>
#include <fstream>

// Only a root object is marked to survive scene loads; a child is left to its parent.
void RunRecorder::Awake() {
    if (!gameObject().transform().parent()) dv::DontDestroyOnLoad(gameObject());
}

void RunRecorder::Update() {
    if (done_) return;
    CtrGame* game = CtrGame::instance();
    Player* player = Player::instance();
    if (!game || !player || !game->isStart) {
        // The run's scene has gone: the record is complete.
        if (started_ && !game) done_ = true;
        // A game that is there but not started, or has no player, only pauses the recording.
        return;
    }
    if (!started_) {
        started_ = true;
        record_.seed = seed;
        record_.stage = GameData::SelectStageNo;
        record_.boss = GameData::BossStage;
        record_.character = GameData::SelectBallNum;
        // The record keeps the place in the list, but levels are stored by id, hence the lookup.
        // Without a catalogue or a matching entry the level stays 1.
        if (const CharacterDatas* catalogue = CharacterDatas::Asset()) {
            const auto& list = catalogue->stageDifficultDatas;
            if (record_.character >= 0 && record_.character < static_cast<int>(list.size()))
                record_.level =
                    GameData::characterLevel(list[static_cast<std::size_t>(record_.character)].id);
        }
        Save();
    }
    const int turn = game->turnCount;

    // A rocket launched since the last look: its column is the launch point nearest to it.
    const std::vector<Roket*> rockets = dv::FindObjectsOfType<Roket>();
    if (static_cast<int>(rockets.size()) > rocketsSeen_ && game->buttonRocket) {
        const auto& points = game->buttonRocket->rokectShotPos;
        const float x = rockets.back()->transform().position().x;
        int column = 0;
        float nearest = 1e9f;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!points[i]) continue;
            const float d = std::fabs(points[i]->position().x - x);
            // With points at x -2, 0 and 2 and a rocket at 1.8, the distances 3.8, 1.8 and 0.2
            // give column 2. A tie keeps the lower column.
            if (d < nearest) {
                nearest = d;
                column = static_cast<int>(i);
            }
        }
        record_.actions.push_back({RunRecord::Action::Kind::Rocket, turn, 0, column});
        Save();
    }
    // Updated outside the check so that it also follows the count down; otherwise the next rocket
    // after one has gone would be missed.
    rocketsSeen_ = static_cast<int>(rockets.size());

    const bool underWay = player->volleyUnderWay();
    if (underWay && !wasUnderWay_) {
        // The launch pose the balls took; the guide may have moved since.
        const float angle = player->shotRot ? player->shotRot->transform().eulerZ() : 0.0f;
        record_.actions.push_back({RunRecord::Action::Kind::Aim, turn, angle, 0});
        recallNoted_ = false;
        Save();
    }
    // wasUnderWay_ still holds the previous update's state here, so a recall seen just as the
    // volley ends is noted too. Setting it any earlier would lose that.
    if (player->isReturnBall && !recallNoted_ && wasUnderWay_) {
        record_.actions.push_back({RunRecord::Action::Kind::Recall, turn, 0, player->volleySteps()});
        recallNoted_ = true;
        Save();
    }
    wasUnderWay_ = underWay;
    if (game->isContinue && !record_.tookContinue) {
        record_.tookContinue = true;
        Save();
    }
}

void RunRecorder::Save() {
    std::ofstream out(path, std::ios::trunc);
    out << record_.Write();
    // Flushing first lets a failed write show in the stream's state before it is tested. Later
    // saves still try, but the error is logged once.
    out.flush();
    if (!out && !writeFailed_) {
        writeFailed_ = true;
        dv::Log::Error("The run record could not be written: " + path);
    }
}
