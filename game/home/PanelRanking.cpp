/*
 * Fills a ranking board from a document found by URL or file path. UIReset prepares the hidden
 * board and its reusable rows; ShowRanking then starts a chain of coroutines that fetches the
 * text, parses it into rankingDatas and copies the entries into the rows by index. The content
 * stays hidden behind the loading display until the rows are filled, and a failed read takes the
 * same path with an empty list.
 */
#include "game/home/PanelRanking.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Http.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/frame/GameData.hpp"
#include "game/home/LoadingAnim.hpp"
#include "game/home/RankingList.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, so the characters pass through as
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

PanelRanking::PanelRanking() : streamingPath(dv::Paths::AssetDir().string()) {}

void PanelRanking::UIReset() {
    if (canvasGroup) {
        dv::DOKill(*canvasGroup);
        canvasGroup->setAlpha(0);
    }
    dv::DOKill(transform());
    transform().setLocalScale({0.95f, 0.95f, 1});
    if (content) content->gameObject().SetActive(false);
    // The rows are made once and reused, since later resets find the list filled.
    if (rankingLists.empty()) MakeRows();
}

void PanelRanking::MakeRows() {
    if (!pRankingList || !content) return;
    for (int i = 0; i < kRowCount; ++i) {
        dv::GameObject* row = dv::Instantiate(*pRankingList, content.get());
        row->transform().SetAsLastSibling();
        row->SetActive(false);
        auto* list = row->GetComponent<RankingList>();
        // The fallback flag is looked up here, so flagSprites has to be filled before the rows are
        // made.
        if (list) list->defaultFlag = GetLangFlag(kDefaultFlag);
        // A row without the component still takes its slot as null, which keeps row i paired with
        // entry i.
        rankingLists.emplace_back(list);
    }
}

void PanelRanking::ShowRanking() {
    Loading(true);
    if (content) content->gameObject().SetActive(false);
    StartSequence(LoadRankingScoreCo());
}

void PanelRanking::Loading(bool value) {
    LoadingAnim::SetLoading(canvasGroupLoading.get(), loading.get(), value);
}

const dv::Sprite* PanelRanking::GetLangFlag(const std::string& code) const {
    // Only the wanted code is lowered, not the stored name: "KR" finds "kr", but a flag stored as
    // "KR" would never match.
    const std::string wanted = Lower(code);
    for (const Flag& flag : flagSprites) {
        if (flag.sprite && flag.name == wanted) return flag.sprite;
    }
    return nullptr;
}

void PanelRanking::ReadDocument(bool ok, const std::string& text, const std::string& fault) {
    // Emptied first, so that a failed read does not leave the previous entries on the board.
    rankingDatas.clear();
    if (!ok) {
        dv::Log::Warning("Ranking not loaded: " + streamingPath + kDocumentName + ": " + fault);
        return;
    }
    std::string parseFault;
    auto entries = RankingData::Parse(text, parseFault);
    if (!entries) {
        dv::Log::Warning("Ranking not loaded: " + streamingPath + kDocumentName + ": " + parseFault);
        return;
    }
    rankingDatas = std::move(*entries);
}

dv::Sequence PanelRanking::GetRankingDataCo() {
    const std::string path = streamingPath + kDocumentName;
    // A location with a scheme cannot be opened as a file, so it goes through an HTTP request.
    if (path.find("://") != std::string::npos) {
        std::shared_ptr<dv::HttpRequest> request = dv::Http::Get(path, kRequestSeconds);
        auto done = [request] { return request->isDone(); };
        co_await dv::WaitUntil(done);
        const dv::HttpResult& result = request->result();
        const bool ok = result.ok && result.status == 200;
        ReadDocument(ok, result.body,
                     result.ok ? "HTTP status " + std::to_string(result.status) : result.error);
        co_return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    ReadDocument(static_cast<bool>(in), text.str(), "the file cannot be read");
}

dv::Sequence PanelRanking::GeteDataCo() {
    co_await GetRankingDataCo();
    isRankingDataLoad = true;
}

dv::Sequence PanelRanking::LoadRankingScoreCo() {
    // The document is read on every display, so the board always shows what it holds now.
    co_await GeteDataCo();
    while (!isRankingDataLoad) co_await dv::NextFrame();
    if (myRankingList) {
        myRankingList->SetList(kMyRank, GetLangFlag(kMyFlag), GameData::NickName, GameData::BestScore,
                               GameData::Turn);
    }
    for (std::size_t i = 0; i < rankingLists.size(); ++i) {
        RankingList* row = rankingLists[i].get();
        if (!row) continue;
        // With 3 entries, rows 0 to 2 are filled and rows 3 to 99 are switched off; entries past
        // the last row are not shown.
        if (i < rankingDatas.size()) {
            const RankingData& entry = rankingDatas[i];
            row->SetList(entry.rank, GetLangFlag(entry.countryName), entry.userName, entry.score, entry.turn);
        } else {
            row->gameObject().SetActive(false);
        }
    }
    co_await dv::NextFrame();
    if (content) content->gameObject().SetActive(true);
    Loading(false);
}
