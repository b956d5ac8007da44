// The appearance settings blocks: value forms, block finding, and the settings of a window's key
// table applied to a small window (later blocks win, bad values and unknown keys are skipped,
// nothing is read while legacy VMScript is off).
#include "platform/twips.h"
#include "script/appearance.h"
#include "script/interface_settings.h"
#include "script/script_state.h"
#include "script_fixture.h"

#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
using namespace velmora::script;

// ---------------------------------------------------------------- value forms

struct ColourCase {
    // A script line to parse, and the colour expected from it, or nullopt when the value is
    // rejected.
    const char* line;
    std::optional<std::uint32_t> colour;
};

// settingColour is given 16, the length of test.bordercolor, and reads the components at fixed
// positions after it: 0,64,128 is misaligned and reads all zero, 300 is capped at 255, a missing
// third part reads 0, and a minus sign or a word rejects the whole value.
TEST(AppearanceValues, ColoursAreReadFromFixedPositions) {
    const ColourCase cases[] = {
        {"test.bordercolor 000,064,128", rgbValue(0, 64, 128)},
        {"test.bordercolor 255,255,255", rgbValue(255, 255, 255)},
        {"test.bordercolor 0,64,128", rgbValue(0, 0, 0)}, // components not three digits wide
        {"test.bordercolor 300,000,010", rgbValue(255, 0, 10)},
        {"test.bordercolor 012,034", rgbValue(12, 34, 0)},
        {"test.bordercolor navy", std::nullopt},
        {"test.bordercolor", std::nullopt},
        {"test.bordercolor -01,000,000", std::nullopt},
        {"test.bordercolor 000,-01,000", std::nullopt},
    };
    for (const ColourCase& c : cases)
        EXPECT_EQ(settingColour(c.line, 16), c.colour) << c.line;
}

TEST(AppearanceValues, NumbersTextsAndSwitches) {
    // settingNumber is given 12, the length of app.textsize, and takes the leading digits of the
    // value: 14pt gives 14, 9.7 gives 9, and a word or no value gives 0.
    const std::pair<const char*, int> numbers[] = {
        {"app.textsize 12", 12}, {"app.textsize 14pt", 14}, {"app.textsize big", 0},
        {"app.textsize", 0},     {"app.textsize 9.7", 9},
    };
    for (const auto& [line, value] : numbers)
        EXPECT_EQ(settingNumber(line, 12), value) << line;

    // The text after the 24-character key is kept as written, double space included, and a line
    // with no value gives an empty text.
    EXPECT_EQ(settingText("test.reviewbuttoncaption Look  again", 24), "Look  again");
    EXPECT_EQ(settingText("test.reviewbuttoncaption", 24), "");

    // Without a length the whole line must equal the switch, ignoring case, so trailing words or
    // another value do not match.
    EXPECT_TRUE(switchMatches("TEST.PRINTBUTTON OFF", "test.printbutton off"));
    EXPECT_FALSE(switchMatches("test.printbutton off now", "test.printbutton off"));
    EXPECT_FALSE(switchMatches("test.printbutton on", "test.printbutton off"));
    // With 24, the length of test.questioncounter off, only that many characters are compared:
    // trailing words are allowed, but the shorter of does not match.
    EXPECT_TRUE(switchMatches("test.questioncounter off now", "test.questioncounter off", 24));
    EXPECT_FALSE(switchMatches("test.questioncounter of", "test.questioncounter off", 24));
}

TEST(AppearanceValues, QuestionTextSizeRange) {
    // The smallest size stays 6, the largest is 16 for sizes 4, 10 and 0 but 22 for 20, and the
    // value is raised to at least 6, so 4 and 0 both become 6.
    const std::pair<int, TextSizeRange> cases[] = {
        {4, {6, 16, 6}}, {10, {6, 16, 10}}, {20, {6, 22, 20}}, {0, {6, 16, 6}}};
    for (const auto& [size, range] : cases) {
        const TextSizeRange got = questionTextSizeRange(size);
        EXPECT_EQ(got.smallest, range.smallest) << size;
        EXPECT_EQ(got.largest, range.largest) << size;
        EXPECT_EQ(got.value, range.value) << size;
    }
}

// ---------------------------------------------------------------- blocks

TEST(AppearanceBlocks, SettingsOfEveryBlockInOrder) {
    // Only initialize blocks count: the onstart block and the between line are skipped, block
    // markers match in any case and with surrounding spaces, and setting lines are trimmed.
    const QStringList script = {
        "onstart",        "app.font Outside", "end onstart", "  Initialize ",   "\tapp.font First ",
        "END INITIALIZE", "between",          "initialize",  "app.font Second", "end initialize"};
    const AppearanceSettings settings = findAppearanceSettings(script);
    EXPECT_EQ(settings.lines, QStringList({"app.font First", "app.font Second"}));
    // Every block here has its end line, so the result is not marked unterminated.
    EXPECT_FALSE(settings.unterminated);
}

TEST(AppearanceBlocks, ABlockWithoutItsEndLineRunsToTheEndOfTheScript) {
    // end initialise is not the end line, so it and everything after it stay in the block, which
    // is then flagged as unterminated.
    const AppearanceSettings settings =
        findAppearanceSettings({"initialize", "a", "end initialise", "b"});
    EXPECT_EQ(settings.lines, QStringList({"a", "end initialise", "b"}));
    EXPECT_TRUE(settings.unterminated);
}

// ---------------------------------------------------------------- applying

// The question-count window's design: its message and OK.
class AppearanceOnWindow : public ::testing::Test {
protected:
    // A fresh dialog with a single label, lblMessage, set to DejaVu Sans 12, so tests can tell
    // whether the defaults or the blocks changed it.
    void SetUp() override {
        script::testing::testApplication();
        scriptState() = ScriptState();
        interfaceSettings() = InterfaceSettings();
        window = std::make_unique<QDialog>();
        message = new QLabel("How many?", window.get());
        message->setObjectName("lblMessage");
        message->setFont(QFont("DejaVu Sans", 12));
    }
    void TearDown() override {
        window.reset();
        interfaceSettings() = InterfaceSettings();
    }

    void apply(const QString& word, const QStringList& script, bool legacy = true) {
        // legacy defaults to true, so the blocks are read unless a test passes false.
        ApplyAppearance(word, window.get(), AppearanceContext(script, legacy, executor));
    }
    QColor textColour() const { return message->palette().color(QPalette::WindowText); }

    script::testing::RecordingExecutor executor; // expands to upper case
    std::unique_ptr<QDialog> window;
    QLabel* message = nullptr;
};

TEST_F(AppearanceOnWindow, TheInterfaceDefaultsComeFirstAndLaterBlocksWin) {
    interfaceSettings().Font = "Courier";
    interfaceSettings().TextColor = rgbValue(0, 128, 0);
    // The interface defaults give Courier and green; the first block's red is then overridden by
    // the second block's app.textcolor blue, and the first caption by Choose.
    apply("selectq",
          {"initialize", "selectq.textcolor 255,000,000", "selectq.titlebar.caption How many",
           "end initialize", "initialize", "app.textcolor 000,000,255",
           "selectq.titlebar.caption Choose", "end initialize"});
    EXPECT_EQ(message->font().family(), "Courier");
    // The size becomes 8 although no setting here gives one, so it comes from the default
    // interface settings.
    EXPECT_EQ(message->font().pointSize(), 8);
    EXPECT_EQ(textColour(), QColor(0, 0, 255));
    EXPECT_EQ(window->windowTitle(), "CHOOSE"); // captions are expanded
    EXPECT_TRUE(executor.lines.isEmpty()) << "only the main window runs the lines";
}

TEST_F(AppearanceOnWindow, WithoutLegacyScriptOnlyTheDefaultsApply) {
    interfaceSettings().TextSize = 11;
    // With legacy off, the block's size of 20 is ignored and the default of 11 applies.
    apply("selectq", {"initialize", "selectq.textsize 20", "end initialize"}, false);
    EXPECT_EQ(message->font().pointSize(), 11);
}

TEST_F(AppearanceOnWindow, BadValuesAndUnknownKeysAreSkipped) {
    // The green setting holds because navy is rejected, and the unknown key is ignored.
    apply("selectq", {"initialize", "selectq.textcolor 000,128,000", "selectq.textcolor navy",
                      "selectq.unknown 1", "selectq.textsize nothing", "end initialize"});
    EXPECT_EQ(textColour(), QColor(0, 128, 0));
    EXPECT_EQ(message->font().pointSize(), 8) << "a size that reads 0 changes nothing";
}

TEST_F(AppearanceOnWindow, AnUnterminatedBlockIsStillRead) {
    // The block has no end line, yet its font setting is still applied.
    apply("selectq", {"initialize", "selectq.font Courier"});
    EXPECT_EQ(message->font().family(), "Courier");
}

TEST_F(AppearanceOnWindow, WindowsWithoutKeysAreLeftAlone) {
    // hotspot has no key table, so neither app.font nor the defaults change the label's DejaVu
    // Sans 12.
    apply("hotspot", {"initialize", "app.font Courier", "end initialize"});
    EXPECT_EQ(message->font().family(), "DejaVu Sans");
    EXPECT_EQ(message->font().pointSize(), 12);
}

TEST_F(AppearanceOnWindow, MessageWindowsSetTheDefaultMessageCaption) {
    // For prompt, the msgbox caption, expanded to VELMORA, goes to the script state's default
    // message caption, while app.font still applies to the label.
    apply("prompt",
          {"initialize", "msgbox.titlebar.caption Velmora", "app.font Courier", "end initialize"});
    EXPECT_EQ(scriptState().msgBoxDefaultCaption, "VELMORA");
    EXPECT_EQ(message->font().family(), "Courier");
    EXPECT_EQ(window->windowTitle(), "") << "only the ordered list takes it as its caption";
    // inputorder takes the msgbox caption as its own window title.
    apply("inputorder", {"initialize", "msgbox.titlebar.caption Order", "end initialize"});
    EXPECT_EQ(window->windowTitle(), "ORDER");
}

TEST_F(AppearanceOnWindow, TheMainWindowRunsEveryLineOfEveryBlock) {
    // For test, each line inside a block goes to the executor unchanged and in order, and the line
    // outside every block is not run.
    apply("test", {"message outside", "initialize", "test.q.font Arial", "end initialize",
                   "initialize", "message Hello", "end initialize"});
    EXPECT_EQ(executor.lines, QStringList({"test.q.font Arial", "message Hello"}));
    EXPECT_EQ(message->font().family(), "DejaVu Sans") << "the main window takes no defaults";
}

} // namespace
