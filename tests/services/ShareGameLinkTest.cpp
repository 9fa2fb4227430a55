// The share, rate-us and more-games buttons of the real menu, with a recorder in place of the
// clipboard and of the browser.

#include <gtest/gtest.h>

#include <fstream>

#include "flow/SceneIndex.hpp"
#include "menus/MenuTestSupport.hpp"
#include "platform/data/ContentError.hpp"
#include "platform/os/Clipboard.hpp"
#include "platform/os/Links.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "services/ShareGameLink.hpp"
#include "support/GameSceneTest.hpp"
#include "support/ScratchFiles.hpp"

namespace sl {
namespace {

// The published id of the game. Tests expect the shared subject to end with it and the rating
// address to be the Flathub apps prefix followed by it, so a changed id must be changed here as
// well.
constexpr const char* kAppId = "io.github.strikeline.Strikeline";

class ShareButtons : public test::GameSceneTest {
protected:
    // The UI system, the opener and the returning player's profile go in before `load`, because
    // `load` also runs the menu's first frame. `calendar_` is a member, so it is already in place
    // when this body starts.
    ShareButtons() : ui_(engine_) {
        engine_.provide<UiSystem>(&ui_);
        Links::setOpener([this](const std::string& url) {
            // Nothing reaches a browser: the address is noted and reported as opened. The lambda
            // holds `this`, which is why the destructor has to replace it.
            opened_.push_back(url);
            return true;
        });
        test::setReturningPlayer(prefs_);
        load(kMenuScene);
    }
    // The opener and the writer are set through static calls and would outlive the test, still
    // holding this fixture or a vector local to a test body. The engine belongs to the base class
    // and is destroyed after `ui_`, so the pointer to it is withdrawn here.
    ~ShareButtons() override {
        Links::setOpener({});
        Clipboard::setWriter({});
        engine_.provide<UiSystem>(nullptr);
    }
    // Presses the middle of the object's box. A failed ASSERT leaves this helper but not the
    // calling test, which goes on to its own checks.
    void tap(const std::string& path) {
        const auto box = ui_.boxOf(object(path));
        ASSERT_TRUE(box) << path << " is not on screen";
        ASSERT_TRUE(ui_.pressAt(box->at({0.5f, 0.5f}))) << path << " took no press";
    }
    std::string notice() { return object("Canvas/Home/Notice").getComponent<UiText>()->text(); }
    ShareGameLink& links() { return the<ShareGameLink>(); }

    UiSystem ui_;
    test::ClaimedCalendar calendar_{engine_, prefs_};
    std::vector<std::string> opened_;
};

TEST_F(ShareButtons, TheSharedSubjectTitleAndTextAreOneAddressEndingWithTheId) {
    const std::string& subject = links().sharedSubject();
    EXPECT_EQ(links().sharedMessage(), subject) << "title and text both carry the subject";
    EXPECT_TRUE(subject.starts_with("https://")) << subject;
    EXPECT_TRUE(subject.ends_with(kAppId)) << subject;
}

TEST_F(ShareButtons, ShareCopiesTheMessageAndSaysSoWhereAClipboardIs) {
    std::vector<std::string> copied;
    links().Share();
    EXPECT_EQ(notice(), "") << "headless: nothing copied, nothing claimed";
    Clipboard::setWriter([&](const std::string& text) {
        copied.push_back(text);
        return true;
    });
    links().Share();
    EXPECT_EQ(copied, std::vector<std::string>{links().sharedMessage()});
    EXPECT_EQ(notice(), "link copied");
    // 3.0 s at 0.02 s a frame is 150 frames, by which time the notice has to be gone.
    seconds(3.0);
    EXPECT_EQ(notice(), "") << "the notice clears";
    EXPECT_TRUE(opened_.empty()) << "sharing opens nothing";
}

struct OpenCase {
    const char* op;
    // Empty means the operation is called with no argument.
    std::string arg;
    // The complete list expected, so an empty one means the address was refused.
    std::vector<std::string> opened;
};

TEST_F(ShareButtons, EachButtonOpensItsAddressAndOnlyWebAddressesOpen) {
    for (const OpenCase& c :
         {OpenCase{"RateUs", "", {std::string("https://flathub.org/apps/") + kAppId}},
          OpenCase{"More", "", {"https://github.com/strikeline"}},
          OpenCase{"CustomLink", "https://example.org/a?b=c", {"https://example.org/a?b=c"}},
          OpenCase{"CustomLink", "file:///etc/passwd", {}}, OpenCase{"CustomLink", "https://x.org/ ; rm -rf ~", {}}}) {
        // The cases share one fixture, so each must start from an empty record.
        opened_.clear();
        c.arg.empty() ? engine_.call(links(), c.op) : engine_.call(links(), c.op, c.arg);
        EXPECT_EQ(opened_, c.opened) << c.op << " " << c.arg;
    }
}

TEST_F(ShareButtons, TheHomePanelsButtonsWorkThem) {
    std::vector<std::string> copied;
    Clipboard::setWriter([&](const std::string& text) {
        copied.push_back(text);
        return true;
    });
    tap("Canvas/Home/Share");
    EXPECT_EQ(copied.size(), 1u);
    EXPECT_EQ(notice(), "link copied");
    tap("Canvas/Home/Rate");
    tap("Canvas/Home/More");
    // The record is not cleared after the Share tap, so this also shows that sharing opened
    // nothing.
    EXPECT_EQ(opened_, (std::vector<std::string>{std::string("https://flathub.org/apps/") + kAppId,
                                                 "https://github.com/strikeline"}));
}

TEST(StoreLinksContent, AnAddressThatIsNotWebIsAFaultNamingFileAndPath) {
    test::ScratchDirectory dir;
    std::filesystem::create_directory(dir.path() / "scenes");
    // Each temporary stream closes at the end of its statement, so both files are complete on disk
    // before the library reads the directory.
    std::ofstream(dir.path() / "scenes" / "build.json") << R"({"scenes": ["unbuilt"]})";
    std::ofstream(dir.path() / "links.json")
        << R"({"links": {"Game": {"gamePage": "ftp://store/game", "developerPage": "https://d", "appDetailsPage": "https://s/", "applicationId": "a.b.C"}}})";
    ClassRegistry classes;
    ContentLibrary content(dir.path(), classes);
    try {
        loadStoreLinks(content);
        FAIL() << "an ftp address loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("links.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("gamePage"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace sl
