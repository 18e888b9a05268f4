/*
 * Runs the game's title scene against version documents served on this machine and checks where
 * the player ends up: a home scene or one of three update panels. A test routes an answer, opens
 * the title with that address before its first frame, then steps frames in real time until the
 * scene or a panel shows a decision, and compares that and the captured log with what it expects.
 * Inside one test, restartApp followed by SetUpGame separates one run from the next. Further tests
 * cover a refused TLS certificate, the checker that only logs, and how the title and its panels
 * fit two screen sizes.
 */
#include "engine/core/Core.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/Http.hpp"
#include "engine/platform/Url.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameSetup.hpp"
#include "game/GameTestSupport.hpp"
#include "game/art/GameWindow.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/services/CtrTitle.hpp"
#include "game/services/VersionCheckLogic.hpp"
#include "support/LocalHttpServer.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// POSIX leaves this for the program to declare. It is handed to posix_spawnp so that the TLS
// server inherits the test's environment.
extern char** environ;

namespace {

using dv::test::HttpRoute;
using dv::test::LocalHttpServer;
using namespace std::chrono_literals;

constexpr const char* kDocumentPath = "/version.txt";

// Stuck has two uses: while polling it means no decision yet, and as a final result it means the
// time ran out.
enum class Outcome { Home, Tutorial, DefaultPanel, MustPanel, ForcePanel, Stuck };

const char* Describe(Outcome outcome) {
    switch (outcome) {
        case Outcome::Home:
            return "home";
        case Outcome::Tutorial:
            return "tutorial home";
        case Outcome::DefaultPanel:
            return "default update panel";
        case Outcome::MustPanel:
            return "must-update panel";
        case Outcome::ForcePanel:
            return "force-update panel";
        case Outcome::Stuck:
            return "still on the title";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers that check
    // enum switches can point out an outcome added later without a text.
    return "?";
}

// The title scene as the game builds it, pointed at a document served on 127.0.0.1.
class TitleTest : public GameTest {
  protected:
    TitleTest() {
        setup = SetUpGame(*engine, RunOptions{});
        // Makes the title go to the ordinary home and not the tutorial. Tests that restart the app
        // do not set it again yet still expect home, so they count on the value outlasting
        // restartApp and SetUpGame.
        GameData::notFirstTimeRun = true;
    }
    // The opener is cleared because a test may have installed a lambda that refers to its own
    // locals, which are gone by now. Http is shut down in this body, before the members are
    // destroyed, so the local server is still there while requests are being ended.
    ~TitleTest() override {
        dv::Url::setOpenerForTests({});
        dv::Http::Shutdown();
    }

    // Loads the title and hands it `url` before its first frame starts the check.
    CtrTitle* openTitle(const std::string& url) {
        PlayManager::Instance();
        engine->LoadScene(Data::scene_title);
        // The scene is swapped in at the end of this frame; its controllers start on the next.
        engine->tick(0);
        dv::GameObject* object = dv::GameObject::Find("CtrTitle");
        CtrTitle* title = object ? object->GetComponent<CtrTitle>() : nullptr;
        // Returns null when the scene has no title object or component. A title without a version
        // check is returned with no address set, so a caller would first notice in the outcome or
        // the log.
        if (title && title->versionCheck) title->versionCheck->versionUrl = url;
        return title;
    }

    // The scene name is looked at first because it needs no title, which may be null once another
    // scene is up. Of the panels the strictest is asked first, so if two were active the result
    // would be the force panel before the must panel, and that before the default one.
    Outcome outcomeOf(CtrTitle* title) const {
        const std::string& scene = engine->activeScene().name();
        if (scene == Data::scene_home) return Outcome::Home;
        if (scene == Data::scene_home_Tuto) return Outcome::Tutorial;
        if (title && title->ForceUpdatePanel->activeSelf()) return Outcome::ForcePanel;
        if (title && title->MustUpdatePanel->activeSelf()) return Outcome::MustPanel;
        if (title && title->DefaultUpdatePanel->activeSelf()) return Outcome::DefaultPanel;
        return Outcome::Stuck;
    }

    // Steps frames while the fetch runs on its worker in real time, until the title has gone on or
    // shows a panel; then a further second, so a panel that is followed by a load would show it.
    Outcome runTitle(CtrTitle* title, std::chrono::seconds limit = 10s) {
        // The title can be destroyed by the scene change this loop is waiting for. Asking the Ref
        // again each frame, instead of keeping the raw pointer, lets outcomeOf see that it is
        // gone.
        const dv::Ref<CtrTitle> ref(title);
        // Measured on the real clock and not in frames, because the request takes real time
        // however fast the frames are stepped.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            engine->runFrames(1);
            const Outcome now = outcomeOf(ref.get());
            if (now != Outcome::Stuck) {
                engine->runSeconds(1.0);
                // Reads the outcome afresh instead of returning `now`. If a default panel shows
                // and home then loads within that second, the result is Home, and a test expecting
                // the panel fails.
                return outcomeOf(ref.get());
            }
            // Gives the worker real time between frames instead of spinning.
            std::this_thread::sleep_for(2ms);
        }
        return Outcome::Stuck;
    }

    // Clicks the middle of a widget. Returns false, with nothing queued, when the widget is
    // missing or hidden, so a test can also use it to show that a button is not offered. Press and
    // release go into separate frames so that the UI sees one follow the other. The cast requires
    // the named object to be a UI widget with a RectTransform.
    bool press(std::string_view buttonName) {
        dv::GameObject* button = dv::GameObject::Find(buttonName);
        if (!button || !button->activeInHierarchy()) return false;
        dv::Vec2 at = static_cast<dv::RectTransform&>(button->transform()).worldRect().center();
        dv::Input::QueuePointerDown(at);
        engine->runFrames(1);
        dv::Input::QueuePointerUp(at);
        engine->runFrames(1);
        return true;
    }

    GameSetup setup;
    LocalHttpServer server;
    dv::LogCapture log;
};

// `name` goes into the failure trace. `logged` need only be part of a log line, which is why some
// cases give just the beginning of a message.
struct DocumentCase {
    const char* name;
    HttpRoute answer;
    Outcome expected;
    // A line the title must have logged on the way.
    const char* logged;
};

// The build under test is version 1.0.5 (105); the document's numbers are picked around it.
TEST_F(TitleTest, TheVersionDocumentDecidesBetweenGoingOnAndEachUpdatePanel) {
    // The table below holds only for this version. When the build's version changes, the documents
    // have to be chosen again.
    ASSERT_EQ(Data::version, "1.0.5");
    // The steps match the versions read as three-digit numbers. 1.1.2 is 112, and 112 - 105 = 7
    // still gives the default panel; 1.1.3 is 113, and 8 gives the must-update panel. The
    // must-update list counts only when the document's version is newer: 1.0.5 listed with latest
    // 1.0.5 goes home, but listed with latest 1.0.6 it forces the update. Malformed versions and
    // failed requests go home, so a bad document does not lock players out. The 404 carries 9.9.9,
    // which would bring up a panel if its body were read.
    const DocumentCase cases[] = {
        {"equal versions", HttpRoute::Answer(200, "latest_version = 1.0.5\n"), Outcome::Home,
         "version = 1.0.5"},
        {"equal versions listed as must-update",
         HttpRoute::Answer(200, "latest_version = 1.0.5\nupdateNeed_version = [\"1.0.5\"]\n"), Outcome::Home,
         "nedd version = 1.0.5"},
        {"on the must-update list",
         HttpRoute::Answer(200, "latest_version = 1.0.6\nupdateNeed_version = [\"1.0.4\", \"1.0.5\"]\n"),
         Outcome::ForcePanel, "Critical Update Required: Please update to continue playing."},
        {"one step behind", HttpRoute::Answer(200, "latest_version = 1.0.6\n"), Outcome::DefaultPanel,
         "Update Available: A new version is available. Please update."},
        {"seven steps behind", HttpRoute::Answer(200, "latest_version = 1.1.2\n"), Outcome::DefaultPanel,
         "current version = 1.0.5"},
        {"eight steps behind", HttpRoute::Answer(200, "latest_version = 1.1.3\n"), Outcome::MustPanel,
         "Update Available"},
        {"the app is newer than the document", HttpRoute::Answer(200, "latest_version = 1.0.4\n"),
         Outcome::Home, "version = 1.0.4"},
        {"CR LF lines",
         HttpRoute::Answer(200, "latest_version = 1.0.6\r\nupdateNeed_version = [\"1.0.5\"]\r\n"),
         Outcome::ForcePanel, "nedd version = 1.0.5"},
        {"a line with two equals signs is skipped",
         HttpRoute::Answer(200, "latest_version = 1.0.6\nupdateNeed_version = [\"1.0.5\"] = x\n"),
         Outcome::DefaultPanel, "version = 1.0.6"},
        {"a later line wins", HttpRoute::Answer(200, "latest_version = 1.0.9\nlatest_version = 1.0.5\n"),
         Outcome::Home, "version = 1.0.5"},
        {"no latest_version", HttpRoute::Answer(200, "updateNeed_version = [\"1.0.5\"]\n"), Outcome::Home,
         "latest_version \"\" is not MAJOR.MINOR.PATCH"},
        {"empty latest_version", HttpRoute::Answer(200, "latest_version =\n"), Outcome::Home,
         "latest_version \"\" is not"},
        {"two parts", HttpRoute::Answer(200, "latest_version = 1.1\n"), Outcome::Home,
         "latest_version \"1.1\" is not"},
        {"four parts", HttpRoute::Answer(200, "latest_version = 1.0.6.1\n"), Outcome::Home,
         "latest_version \"1.0.6.1\" is not"},
        {"not a number", HttpRoute::Answer(200, "latest_version = 1.x.6\n"), Outcome::Home,
         "latest_version \"1.x.6\" is not"},
        {"a signed part", HttpRoute::Answer(200, "latest_version = 1.-1.6\n"), Outcome::Home,
         "latest_version \"1.-1.6\" is not"},
        {"404", HttpRoute::Answer(404, "latest_version = 9.9.9\n"), Outcome::Home,
         "Failed to fetch version information: HTTP status 404"},
        {"a 10 MB answer", HttpRoute::Stream(10u << 20, true), Outcome::Home,
         "Failed to fetch version information: "},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new app, because the previous one may have left the title. The log is
        // cleared after the setup, so a line from an earlier case cannot satisfy this one.
        restartApp();
        setup = SetUpGame(*engine, RunOptions{});
        log.clear();
        server.route(kDocumentPath, c.answer);
        CtrTitle* title = openTitle(server.url(kDocumentPath));
        ASSERT_NE(title, nullptr);
        // Taken after the title is opened but before its first frame, which is what starts the
        // check. The server is shared by the cases, so the count is compared as a difference.
        const int before = server.hits(kDocumentPath);
        const Outcome outcome = runTitle(title);
        EXPECT_EQ(outcome, c.expected) << Describe(outcome) << " instead of " << Describe(c.expected);
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        // The title decides on its scene's version check: one request feeds both.
        EXPECT_EQ(server.hits(kDocumentPath) - before, 1);
    }
}

TEST_F(TitleTest, AServerThatNeverAnswersIsLeftAfterTheTimeLimit) {
    // Had this answer been read, 1.0.6 would have shown the default panel. Ending at home
    // therefore also shows that the title gave up without it.
    server.route(kDocumentPath, HttpRoute::Answer(200, "latest_version = 1.0.6\n").after(30s));
    CtrTitle* title = openTitle(server.url(kDocumentPath));
    const auto started = std::chrono::steady_clock::now();
    // The longer limit leaves room for the title's own time limit to run out. If runTitle gave up
    // first, it would return Stuck and not Home.
    EXPECT_EQ(runTitle(title, 15s), Outcome::Home);
    const auto waited = std::chrono::steady_clock::now() - started;
    // Not a timing check: the limit is what ended the wait, not the server's 30 s.
    EXPECT_LT(waited, 15s);
    EXPECT_TRUE(log.contains(dv::LogLevel::Warning, "Failed to fetch version information: "));
}

TEST_F(TitleTest, WithNoAddressOrNoServerTheTitleGoesOnWithoutAPanel) {
    CtrTitle* title = openTitle("");
    EXPECT_EQ(runTitle(title), Outcome::Home);
    EXPECT_TRUE(log.contains("No version document address in this build"));

    restartApp();
    setup = SetUpGame(*engine, RunOptions{});
    // Here there is an address but nothing listens on the port, so a request is made and fails.
    // That is logged as a warning, unlike the build without an address above, which has its own
    // message.
    title = openTitle("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + kDocumentPath);
    EXPECT_EQ(runTitle(title), Outcome::Home);
    EXPECT_TRUE(log.contains(dv::LogLevel::Warning, "Failed to fetch version information: "));
}

TEST_F(TitleTest, ThePanelsButtonsOpenTheStoreOrGoOn) {
    std::vector<std::string> opened;
    // Stands in for the system's browser: it records the address and reports success. It keeps a
    // reference to `opened`, so the fixture's destructor has to remove it.
    dv::Url::setOpenerForTests([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });

    server.route(kDocumentPath, HttpRoute::Answer(200, "latest_version = 1.0.6\n"));
    CtrTitle* title = openTitle(server.url(kDocumentPath));
    ASSERT_EQ(runTitle(title), Outcome::DefaultPanel);
    ASSERT_TRUE(press("Button Update"));
    EXPECT_EQ(opened, std::vector<std::string>{Data::url_app});
    // Time is allowed to pass so that a scene load wrongly started by the button would show up.
    // The panel has to survive this, since Button Later is pressed on it next.
    engine->runSeconds(1.0);
    EXPECT_EQ(engine->activeScene().name(), Data::scene_title) << "the store page leaves the title up";
    ASSERT_TRUE(press("Button Later"));
    engine->runSeconds(2.0);
    EXPECT_EQ(engine->activeScene().name(), Data::scene_home);

    // A required update offers the store and nothing else.
    restartApp();
    setup = SetUpGame(*engine, RunOptions{});
    // The list line ends without a newline here, so reaching the force panel also shows that an
    // unfinished last line is read.
    server.route(kDocumentPath,
                 HttpRoute::Answer(200, "latest_version = 1.0.6\nupdateNeed_version = [\"1.0.5\"]"));
    title = openTitle(server.url(kDocumentPath));
    ASSERT_EQ(runTitle(title), Outcome::ForcePanel);
    EXPECT_FALSE(press("Button Later")) << "no way on but the store";
    ASSERT_TRUE(press("Button Update"));
    // The list still holds the address from the first half, so two entries mean one for each press
    // of Button Update.
    EXPECT_EQ(opened.size(), 2u);
    engine->runSeconds(2.0);
    EXPECT_EQ(engine->activeScene().name(), Data::scene_title);
}

TEST_F(TitleTest, TheFirstLaunchTakesTheTourOwningTheFirstDragonAndTheNextGoesHome) {
    // Undoes the fixture's default before the title opens. The ball must be unowned at this point,
    // or finding it owned afterwards would prove nothing.
    GameData::notFirstTimeRun = false;
    ASSERT_FALSE(GameData::isBallOwned(0));
    CtrTitle* title = openTitle("");
    EXPECT_EQ(runTitle(title), Outcome::Tutorial);
    EXPECT_TRUE(GameData::notFirstTimeRun);
    EXPECT_TRUE(GameData::isBallOwned(0));

    // Neither the flag nor the ball is set again here: the second launch goes home on the strength
    // of what the first one left behind.
    restartApp();
    setup = SetUpGame(*engine, RunOptions{});
    title = openTitle("");
    EXPECT_EQ(runTitle(title), Outcome::Home);
    EXPECT_TRUE(GameData::isBallOwned(0));
}

// ---------------------------------------------------------------- HTTPS

// A TLS server on 127.0.0.1 with a certificate made up on the spot: no authority vouches for it.
class SelfSignedServer {
  public:
    // Makes a key and certificate, starts `openssl s_server` with them and waits for its port. A
    // missing command, a failed step or a server that does not come up leaves ready_ false, which
    // the test takes as a reason to skip.
    SelfSignedServer() {
        if (std::system("command -v openssl >/dev/null 2>&1") != 0) return;
        // The process id keeps test processes running side by side out of each other's folders.
        folder_ = std::filesystem::path(testing::TempDir()) / ("dv-tls-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        const std::string key = (folder_ / "key.pem").string();
        const std::string cert = (folder_ / "cert.pem").string();
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
            key + "' -out '" + cert + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return;
        port_ = LocalHttpServer::ClosedPort();
        const std::string port = std::to_string(port_);
        std::vector<std::string> args = {"openssl", "s_server", "-quiet", "-www", "-accept",
                                         port,      "-cert",    cert,     "-key", key};
        // The argv built below points into these strings, so the vector must stay alive and
        // unchanged until posix_spawnp has returned. The null at the end of argv is how the call
        // knows where the list stops.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Sends the server's standard output and error to /dev/null, so its messages stay out of
        // the test's output.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // posix_spawnp returns an error number and leaves the pid unspecified on failure. Setting
        // it back to -1 tells the destructor that there is no child to stop.
        if (posix_spawnp(&pid_, "openssl", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (pid_ > 0) ready_ = waitUntilListening();
    }
    ~SelfSignedServer() {
        // The guard matters: kill with a pid of -1 would signal every process this user may
        // signal. Waiting for the child reaps it and makes sure it has ended before its key and
        // certificate are deleted.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        // This overload of remove_all reports a failed deletion through the error code, so
        // leftover files do not raise an exception from the destructor.
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    bool ready() const { return ready_; }
    std::string url(std::string_view path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

  private:
    // Starting the process does not mean that it accepts connections yet, so this tries a plain
    // TCP connection every 20 ms for up to 10 seconds. Each try uses a new socket, because the
    // state of one whose connect failed is unspecified. No TLS handshake takes place here.
    bool waitUntilListening() const {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(port_);
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(fd);
            if (connected) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    std::filesystem::path folder_;
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};

TEST_F(TitleTest, AServerWhoseCertificateNoAuthorityVouchesForIsRefused) {
    SelfSignedServer tls;
    if (!tls.ready()) GTEST_SKIP() << "no openssl command to stand up a TLS server";
    CtrTitle* title = openTitle(tls.url(kDocumentPath));
    EXPECT_EQ(runTitle(title), Outcome::Home);
    // Both texts must stand in the same entry. The failure prefix alone would also fit a refused
    // connection or a timeout, which say nothing about the certificate.
    bool refusedForTheCertificate = false;
    for (const dv::LogEntry& entry : log.entries()) {
        if (entry.message.starts_with("Failed to fetch version information: ") &&
            entry.message.find("certificate") != std::string::npos)
            refusedForTheCertificate = true;
    }
    EXPECT_TRUE(refusedForTheCertificate);
    EXPECT_FALSE(log.contains("origin = ")) << "nothing from that server is read";
}

// ---------------------------------------------------------------- the quieter checker

struct CheckerCase {
    const char* name;
    const char* document;
    const char* logged;
    const char* notLogged;
};

TEST_F(TitleTest, TheLoggingCheckerOnlyReportsWhatTheDocumentSays) {
    // A critical flag raises a message only with a newer version: at 1.0.5 it is reported as
    // updateNeed = True and nothing more. The flag's case does not matter, a missing flag reads as
    // False, and a word such as yes is reported as invalid without announcing an update.
    const CheckerCase cases[] = {
        {"same version", "latest_version = 1.0.5\ncritical_update = true\n", "updateNeed = True",
         "Critical Update Required"},
        {"newer, critical in any case", "latest_version = 1.0.6\ncritical_update = TRUE\n",
         "Critical Update Required: Please update to continue playing.", "Update Available"},
        {"newer, not critical", "latest_version = 1.0.6\ncritical_update = false\n",
         "Update Available: A new version is available. Please update.", "Critical Update Required"},
        {"newer, no flag", "latest_version = 1.0.6\n", "updateNeed = False", "Critical Update Required"},
        {"a flag that is not a boolean", "latest_version = 1.0.6\ncritical_update = yes\n",
         "critical_update \"yes\" is not true or false", "Update Available"},
        {"malformed version", "latest_version = v1.0.6\ncritical_update = true\n",
         "latest_version \"v1.0.6\" is not", "Critical Update Required"},
    };
    for (const CheckerCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        server.route(kDocumentPath, HttpRoute::Answer(200, c.document));
        dv::GameObject* object = nullptr;
        {
            // The address is assigned inside the scope, and no frame runs until the loop below, so
            // it is in place before the checker is stepped.
            dv::ConstructionScope scope;
            object = dv::GameObject::Create("Checker");
            object->AddComponent<VersionCheckLogic>()->versionUrl = server.url(kDocumentPath);
        }
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Either the version line or a warning about a failure ends the wait. Running out of time
        // is not a failure in itself: the check for `logged` catches that, while the check for
        // `notLogged` would pass on an empty log.
        while (!log.contains("current version = ") && !log.contains(dv::LogLevel::Warning, "Failed") &&
               std::chrono::steady_clock::now() < deadline) {
            engine->runFrames(1);
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        EXPECT_FALSE(log.contains(c.notLogged)) << c.notLogged;
        dv::Destroy(object);
        // Gives the removal a frame to take effect before the next case clears the log and makes
        // its own checker.
        engine->runFrames(1);
    }

    // Kept out of the table because this checker logs a failed request as an error, where the
    // title logs a warning. The table's loop watches for a warning, so this one waits for the word
    // at any level.
    log.clear();
    server.route(kDocumentPath, HttpRoute::Answer(500, "latest_version = 1.0.6\n"));
    {
        dv::ConstructionScope scope;
        dv::GameObject::Create("Checker")->AddComponent<VersionCheckLogic>()->versionUrl =
            server.url(kDocumentPath);
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!log.contains("Failed") && std::chrono::steady_clock::now() < deadline) {
        engine->runFrames(1);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(log.contains(dv::LogLevel::Error, "Failed to fetch version information: HTTP status 500"));
}

}  // namespace

namespace {

// The title and its three panels drawn at the desktop window's size and at a tall phone's, with the
// real fonts and art: every button stands whole on the screen. The pictures land in the test's
// temporary folder to be looked at.
class TitleLookTest : public GameTest {
  protected:
    // Needs a freshly restarted app. The screen size is set first, so that the renderer, the
    // canvases and the scene are made for it, and the renderer must be given the same width and
    // height.
    void drawAt(int width, int height) {
        dv::Screen::SetSize(width, height);
        render = dv::RenderSystem::Create(*engine, GameRenderSettings(true, width, height));
        dv::CanvasSystem::install(*engine);
        setup = SetUpGame(*engine, RunOptions{});
        GameData::notFirstTimeRun = true;
        PlayManager::Instance();
        engine->LoadScene(Data::scene_title);
        engine->tick(0);
        title = dv::GameObject::Find("CtrTitle")->GetComponent<CtrTitle>();
        // Held on the title however long the drawing takes: the first frame turns the spinner on and
        // starts the check, which is then stopped before it can time out and go on.
        title->versionCheck->versionUrl = server.url("/slow");
        // The route may follow the address because nothing is requested until the next frame runs.
        server.route("/slow", HttpRoute::Answer(200, "latest_version = 1.0.5\n").after(30s));
        engine->runFrames(1);
        title->StopAllSequences();
        engine->runSeconds(1.0);
    }
    // Http goes down before the server member does, since the slow request may still be waiting.
    // The screen size is global, so it is put back for the tests that follow.
    ~TitleLookTest() override {
        dv::Http::Shutdown();
        dv::Screen::Reset();
    }

    // Frames are run first so that a panel switched on just before is in the picture. A failed
    // ASSERT leaves only this helper: the calling test is marked failed but carries on.
    void shoot(const std::string& name) {
        engine->runFrames(2);
        const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "title_look";
        std::filesystem::create_directories(folder);
        const std::filesystem::path png = folder / (name + ".png");
        ASSERT_TRUE(render->SaveScreenshot(png));
        std::printf("Title screenshot: %s\n", png.c_str());
    }

    // The rectangle is compared with the screen in pixels, and touching an edge is allowed. On a
    // 540 wide screen a button at x = 400 that is 150 wide ends at 550 and fails.
    void expectOnScreen(std::string_view name, int width, int height) {
        dv::GameObject* object = dv::GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        const dv::Rect r = static_cast<dv::RectTransform&>(object->transform()).worldRect();
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.x + r.width, static_cast<float>(width)) << name;
        EXPECT_LE(r.y + r.height, static_cast<float>(height)) << name;
    }

    LocalHttpServer server;
    GameSetup setup;
    dv::RenderSystem* render = nullptr;
    // Found again by each drawAt. The pointer does not outlive the restartApp that comes before
    // the next size.
    CtrTitle* title = nullptr;
};

TEST_F(TitleLookTest, TheTitleAndEachPanelStandWholeOnSmallAndTallScreens) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{540, 960}, Size{1080, 2400}}) {
        SCOPED_TRACE(size.height);
        restartApp();
        drawAt(size.width, size.height);
        const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
        shoot("title_" + tag);
        expectOnScreen("Version", size.width, size.height);
        // `show` brings the panel up through the title's own method and returns its object, so
        // that the loop can hide it again. The comma expressions below do both in that order.
        struct Panel {
            const char* name;
            dv::GameObject* (*show)(CtrTitle&);
            bool offersLater;
        };
        const Panel panels[] = {
            {"default", [](CtrTitle& t) { return (t.ShowUpdatePrompt(), t.DefaultUpdatePanel.get()); }, true},
            {"must", [](CtrTitle& t) { return (t.ShowUpdatePromptPoweful(), t.MustUpdatePanel.get()); },
             true},
            {"force", [](CtrTitle& t) { return (t.ShowCriticalUpdateMessage(), t.ForceUpdatePanel.get()); },
             false}};
        for (const Panel& panel : panels) {
            dv::GameObject* shown = panel.show(*title);
            shoot(std::string("panel_") + panel.name + "_" + tag);
            expectOnScreen("Button Update", size.width, size.height);
            if (panel.offersLater) expectOnScreen("Button Later", size.width, size.height);
            // The panels use the same button names, so each is hidden before the next one shows.
            // Otherwise the lookup by name could measure a button of the wrong panel, and the
            // pictures would overlap.
            shown->SetActive(false);
        }
    }
}

}  // namespace
