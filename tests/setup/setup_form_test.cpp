// The setup window driven by real clicks on Qt's offscreen platform, with a
// home folder and XDG variables of its own: both shortcuts written and
// pointing at the planetarium, the failure messages, a missing planetarium.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <map>
#include <optional>
#include <sys/stat.h>

#include "scratch.h"
#include "setup/setup_form.h"
#include "setup/shortcut.h"

namespace {

// The file name both shortcuts must carry. ExpectShortcut also expects the name read back to be
// this name without ".desktop", because the reader takes the name from the file name.
const char* const kLink = "Orvane III.desktop";

// Answers every message box that opens with a click on its OK button and
// records its caption and text. Its zero-time timer runs only inside the
// boxes' own event loops and ends with the catcher.
class MessageCatcher {
public:
    // Arms before anything can open a box, so an answer is already queued when ClickStart's click
    // opens the first one.
    MessageCatcher() { Arm(); }
    // One entry per answered box, in the order the boxes opened; captions lines up index by index.
    std::vector<std::string> texts;
    std::vector<std::string> captions;

private:
    // Queues exactly one answer. Answer re-arms before doing anything else, so one answer stays
    // pending for as long as the catcher lives.
    void Arm()
    {
        QTimer::singleShot(0, &context_, [this] { Answer(); });
    }
    void Answer()
    {
        Arm(); // for the next box, which opens once this one is closed
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Fired with no message box on top, for example after the last box has closed: nothing is
        // recorded, and the answer armed just above waits for the next event loop.
        if (!box)
            return;
        captions.push_back(box->windowTitle().toStdString());
        texts.push_back(box->text().toStdString());
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        // A fatal assertion is allowed here only because Answer returns void; a failure leaves
        // Answer, not the test.
        ASSERT_NE(ok, nullptr);
        // Closing the box lets the tool code waiting in the box's modal loop go on, possibly to
        // its next box.
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    // Context of every queued answer, so the lambda that captures this is dropped together with
    // the catcher.
    QObject context_;
};

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // Saves the old value only on the first Set of a name. Tests that set a variable several
    // times, as the looping ones do, therefore still get back the value from before the test.
    // std::nullopt unsets the variable, while an empty string sets it to empty.
    void Set(const char* name, const std::optional<std::string>& value)
    {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Puts each touched variable back; one that was missing before the test is unset again.
    ~EnvGuard()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    // Name to its value before the first Set; std::nullopt means it was not set then.
    std::map<std::string, std::optional<std::string>> saved_;
};

// A home of its own with a desktop named in the user-dirs configuration, a
// data folder without its launcher folder yet, the planetarium in "prog"
// (the current folder) and an empty folder standing for the tool's own.
class SetupForm : public testing::Test {
protected:
    // Only environment and folders are prepared here. The tool looks up paths when the button is
    // clicked, so tests can still change HOME, XDG variables or the current folder before calling
    // ClickStart.
    void SetUp() override
    {
        home_ = root_ / "home";
        desktop_ = home_ + "/My Desktop";
        data_ = root_ / "data";
        std::filesystem::create_directories(desktop_);
        std::filesystem::create_directories(data_);
        // The "$HOME/..." form makes the desktop resolve to desktop_, which was created above.
        WriteFile(root_ / "config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/My Desktop\"\n");
        // Mode 0755 matters: FindPlanetarium skips a plain, non-executable file of that name.
        WriteFile(root_ / "prog/orvane3", "#!/bin/sh\nexit 0\n", 0755);
        std::filesystem::create_directories(root_ / "own");
        // The tests that need a current folder without the planetarium move here.
        std::filesystem::create_directories(root_ / "empty");
        env_.Set("HOME", home_);
        env_.Set("XDG_CONFIG_HOME", root_ / "config");
        env_.Set("XDG_DATA_HOME", data_);
        // Kept so TearDown can return to it before root_, and the folder the process stands in, is
        // removed.
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(root_ / "prog");
        form_.SetOwnDir(root_ / "own");
        form_.show();
    }
    void TearDown() override { std::filesystem::current_path(oldCwd_); }

    // Clicks "Linkmaker" and returns the texts of the message boxes shown.
    std::vector<std::string> ClickStart()
    {
        // The click runs the tool code and every box it opens before mouseClick returns, so the
        // texts are complete once it returns.
        MessageCatcher catcher;
        QTest::mouseClick(form_.cmdStart, Qt::LeftButton);
        for (const std::string& c : catcher.captions)
            EXPECT_EQ(c, "Linkmaker");
        return catcher.texts;
    }

    // The shortcut read back; fails the test when it cannot be read.
    void ExpectShortcut(const std::string& dir, const std::string& programDir)
    {
        TSCMake s;
        // Reads the file back through the tool's own parser. The ASSERT leaves only this helper,
        // and the << dir shows which of the two folders failed.
        ASSERT_EQ(s.AnalizeLink(dir + "/" + kLink), 0) << dir;
        EXPECT_EQ(s.SCName, "Orvane III");
        EXPECT_EQ(s.LinkPath, programDir + "/orvane3");
        EXPECT_EQ(s.WorkDir, programDir);
        EXPECT_EQ(s.Argument, "");
        EXPECT_EQ(s.IconPath, "");
        // 0 is the value of an unset show command, so the setup tool writes no window state;
        // HotKey 0 likewise means no key.
        EXPECT_EQ(s.ShowCmd(), 0);
        EXPECT_EQ(s.HotKey(), 0);
        struct stat st{};
        ASSERT_EQ(::stat((dir + "/" + kLink).c_str(), &st), 0);
        EXPECT_TRUE(st.st_mode & S_IXUSR) << "a launcher on the desktop must be executable";
    }

    // Declared first so it is built before the other members and removed after them; form_,
    // declared last, is destroyed first.
    Scratch root_;
    EnvGuard env_;
    std::string home_, desktop_, data_;
    std::filesystem::path oldCwd_;
    TfrmSetup form_;
};

TEST_F(SetupForm, LooksOfTheWindow)
{
    EXPECT_EQ(form_.size(), QSize(425, 266));
    EXPECT_EQ(form_.windowTitle(), "SET UP");
    EXPECT_EQ(form_.lab01->text(), "SET UP Orvane III");
    EXPECT_EQ(form_.lab02->text(), "Click [Linkmaker]button,make shortcut and regist [Start].");
    EXPECT_EQ(form_.lab03->text(), "! If your OS is NT,you don't need this setup program.");
    EXPECT_EQ(form_.lab04->text(), "  Make short cut yourself.");
    EXPECT_EQ(form_.cmdStart->text(), "Linkmaker");
    EXPECT_EQ(form_.cmdCancel->text(), "Cancel");
    for (QPushButton* b : {form_.cmdStart, form_.cmdCancel})
        EXPECT_EQ(b->size(), QSize(113, 45));

    // Renders the window on the offscreen platform; the saved image is there to be looked at when
    // a check fails.
    const QImage shot = form_.grab().toImage();
    shot.save(QString(ORV_TEST_OUT) + "/setup_form.png");
    // Pixel (2,2) lies in the window's border area, away from any label.
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(0, 0, 128)) << "navy background";
    for (QLabel* l : {form_.lab01, form_.lab02, form_.lab03, form_.lab04}) {
        EXPECT_TRUE(l->font().bold());
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::white));
        // Label geometry is treated as window coordinates, the same coordinates used by the
        // grabbed image below.
        EXPECT_TRUE(form_.rect().contains(l->geometry())) << l->text().toStdString();
        // heightForWidth at the label's current width gives the height the wrapped text needs; it
        // must not be more than the label has.
        EXPECT_LE(l->heightForWidth(l->width()), l->height())
            << "whole text visible: " << l->text().toStdString();
        // Some white text is drawn inside the label.
        int white = 0;
        const QRect g = l->geometry();
        for (int y = g.top(); y <= g.bottom(); ++y)
            for (int x = g.left(); x <= g.right(); ++x)
                white += shot.pixelColor(x, y).lightness() > 200;
        // At least 21 pixels with lightness above 200 inside the label's rectangle of the grab.
        EXPECT_GT(white, 20) << l->text().toStdString();
    }
}

TEST_F(SetupForm, BothShortcutsPointAtThePlanetarium)
{
    // A single "Complete" box is the whole dialogue on success.
    EXPECT_EQ(ClickStart(), std::vector<std::string>{"Complete"});
    ExpectShortcut(desktop_, root_ / "prog");
    ExpectShortcut(data_ + "/applications", root_ / "prog");
    // Exactly one file in each folder: no temporary or extra file is left behind.
    EXPECT_EQ(ListDir(desktop_), std::vector<std::string>{kLink});
    EXPECT_EQ(ListDir(data_ + "/applications"), std::vector<std::string>{kLink});
    EXPECT_FALSE(form_.isVisible()) << "the window closes";
}

// Each case gets a fresh home. XDG_CONFIG_HOME is unset, so the configuration comes from
// $HOME/.config. The applications folder does not exist beforehand and must be created by the
// tool.
TEST_F(SetupForm, DefaultFolders)
{
    const struct {
        const char* what;
        const char* userDirs;                // nullptr: no configuration file
        std::optional<std::string> dataHome; // XDG_DATA_HOME
        const char* desktop;                 // below home
        const char* programs;                // below home
    } cases[] = {
        {"no configuration, no data home", nullptr, std::nullopt, "Desktop", ".local/share/applications"},
        {"configuration without a desktop", "XDG_MUSIC_DIR=\"$HOME/M\"\n", std::string(""), "Desktop",
         ".local/share/applications"},
        {"relative data home", "XDG_DESKTOP_DIR=\"$HOME/D2\"\n", std::string("rel"), "D2",
         ".local/share/applications"},
    };
    for (const auto& c : cases) {
        Scratch h;
        std::filesystem::create_directories(h / "Desktop");
        // D2 exists for the third case, whose configuration names it; the other cases fall back to
        // Desktop.
        std::filesystem::create_directories(h / "D2");
        env_.Set("HOME", h.Path());
        env_.Set("XDG_CONFIG_HOME", std::nullopt);
        env_.Set("XDG_DATA_HOME", c.dataHome);
        if (c.userDirs)
            WriteFile(h / ".config/user-dirs.dirs", c.userDirs);
        // Shown again because each successful click closes the same window.
        form_.show();
        EXPECT_EQ(ClickStart(), std::vector<std::string>{"Complete"}) << c.what;
        ExpectShortcut(h / c.desktop, root_ / "prog");
        ExpectShortcut(h / c.programs, root_ / "prog");
    }
}

TEST_F(SetupForm, FoldersThatCannotBeWritten)
{
    const struct {
        const char* what;
        bool blockDesktop, blockPrograms;
        std::vector<std::string> messages;
    } cases[] = {
        {"desktop", true, false, {"Can not make shortcut on desktop."}},
        {"menu", false, true, {"Can not make shortcut on [Start]."}},
        {"both", true, true, {"Can not make shortcut on desktop.", "Can not make shortcut on [Start]."}},
    };
    for (const auto& c : cases) {
        Scratch h;
        // A file where the folder should be stops even the superuser.
        const std::string desktop = h / "desk";
        const std::string data = h / "data";
        if (c.blockDesktop)
            WriteFile(desktop, "file");
        else
            std::filesystem::create_directories(desktop);
        // A file named as XDG_DATA_HOME keeps the applications folder below it from being made.
        if (c.blockPrograms)
            WriteFile(data, "file");
        WriteFile(h / "config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + desktop + "\"\n");
        env_.Set("XDG_CONFIG_HOME", h / "config");
        env_.Set("XDG_DATA_HOME", data);
        form_.show();
        // Both failures are reported, one box each, desktop first; no "Complete" follows a
        // failure.
        EXPECT_EQ(ClickStart(), c.messages) << c.what;
        // The window closes after failures as well as after success.
        EXPECT_FALSE(form_.isVisible()) << c.what;
        if (!c.blockDesktop)
            ExpectShortcut(desktop, root_ / "prog");
        if (!c.blockPrograms)
            ExpectShortcut(data + "/applications", root_ / "prog");
        if (c.blockDesktop) {
            // The blocking file must come through unchanged, not be replaced or truncated.
            EXPECT_EQ(ReadFile(desktop), "file") << c.what;
        }
        if (c.blockPrograms) {
            EXPECT_EQ(ReadFile(data), "file") << c.what;
        }
    }
}

TEST_F(SetupForm, MissingPlanetariumIsNoSuccess)
{
    // Neither this folder nor the fixture's own folder holds the planetarium.
    std::filesystem::current_path(root_ / "empty");
    EXPECT_EQ(ClickStart(), (std::vector<std::string>{"Can not make shortcut on desktop.",
                                                      "Can not make shortcut on [Start]."}));
    EXPECT_TRUE(ListDir(desktop_).empty());
    // data_ stays empty: not even the applications folder is created when there is no program to
    // point at.
    EXPECT_TRUE(ListDir(data_).empty()) << "nothing is made for a shortcut that cannot be";
}

TEST_F(SetupForm, PlanetariumBesideTheTool)
{
    std::filesystem::current_path(root_ / "empty");
    // With nothing in the current folder, the tool's own folder is searched next, and both the
    // program path and the working folder follow it.
    WriteFile(root_ / "own/orvane3", "#!/bin/sh\nexit 0\n", 0755);
    EXPECT_EQ(ClickStart(), std::vector<std::string>{"Complete"});
    ExpectShortcut(desktop_, root_ / "own");
    ExpectShortcut(data_ + "/applications", root_ / "own");
}

TEST_F(SetupForm, WithoutHomeNothingHappens)
{
    // XDG_CONFIG_HOME and XDG_DATA_HOME stay set, yet a missing HOME alone stops everything,
    // without a box.
    env_.Set("HOME", std::nullopt);
    EXPECT_TRUE(ClickStart().empty());
    EXPECT_TRUE(form_.isVisible()) << "the window stays open";
    EXPECT_TRUE(ListDir(desktop_).empty());
    EXPECT_TRUE(ListDir(data_).empty());
}

TEST_F(SetupForm, CancelWritesNothing)
{
    // Cancel closes the window without a box and without writing anything.
    QTest::mouseClick(form_.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(form_.isVisible());
    EXPECT_TRUE(ListDir(desktop_).empty());
    EXPECT_TRUE(ListDir(data_).empty());
}

} // namespace
