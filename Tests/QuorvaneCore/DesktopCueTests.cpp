/*
 * Checks the desktop cue value. Its opacity is clamped to a ceiling that depends on whether the
 * cue sits above the icons. Decoding from JSON fills defaults, tolerates some keys, is strict
 * about others, and encodes the fill as a single case. Equality compares each field. The
 * constructor and the decoder clamp, but direct field writes do not, so code that assigns opacity
 * later must clamp on its own.
 */
#include "DecodeError.h"
#include "DesktopCue.h"
#include "TestEnvironment.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace quorvane;
using quorvane::test::parse;

namespace {

// Returns the DecodeError message, or "decoded" on success, so tests can compare an exact message
// or just require failure.
std::string decodeFailure(const char *text)
{
    try {
        DesktopCue::fromJson(parse(text));
    } catch (const DecodeError &e) {
        return e.what();
    }
    return "decoded";
}

} // namespace

TEST(DesktopCue, ClampOpacityKeepsTheLimitsOfEachPlacement)
{
    struct Case {
        double value;
        bool aboveIcons;
        double expected;
    };
    // The floor is 0.05 in both placements, and the ceiling is 0.8 above the icons and 1.0 below.
    // For example, 0.95 becomes 0.8 above but stays 0.95 below, and 7 becomes 1.
    const Case cases[] = {
        {0.0, false, 0.05},
        {-3.0, true, 0.05},
        {0.05, false, 0.05},
        {0.06, false, 0.06},
        {0.8, true, 0.8},
        {0.95, true, 0.8},
        {0.95, false, 0.95},
        {1.0, false, 1.0},
        {7.0, false, 1.0},
        {1.0, true, 0.8},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(DesktopCue::clampOpacity(c.value, c.aboveIcons), c.expected)
            << c.value << " above " << c.aboveIcons;
    EXPECT_EQ(DesktopCue::maxOpacity(true), 0.8);
    EXPECT_EQ(DesktopCue::maxOpacity(false), 1.0);
}

TEST(DesktopCue, ConstructorClampsButLaterAssignmentsStoreWhatIsGiven)
{
    // The arguments are enabled, fill, opacity, aboveIcons and aboveMenuBar; 0.95 above the icons
    // is clamped to 0.8.
    DesktopCue cue(true, DesktopCue::Fill::image("/tmp/a.png"), 0.95, true, false);
    EXPECT_DOUBLE_EQ(cue.opacity, 0.8);
    cue.aboveIcons = false;
    cue.opacity = 0.95;
    // Assigning fields skips the clamp, so 0.95 stays even after the placement changes.
    EXPECT_DOUBLE_EQ(cue.opacity, 0.95);
}

TEST(DesktopCue, EmptyObjectDecodesToTheDefaultsAndWritesAllFiveKeys)
{
    const DesktopCue cue = DesktopCue::fromJson(QJsonObject());
    EXPECT_FALSE(cue.enabled);
    // The default fill is the colour #000000 and the default opacity is 0.7.
    EXPECT_EQ(cue.fill, DesktopCue::Fill::color("#000000"));
    EXPECT_DOUBLE_EQ(cue.opacity, 0.7);
    EXPECT_FALSE(cue.aboveIcons);
    EXPECT_FALSE(cue.aboveMenuBar);

    // The fill is written as an object with one case key whose value wraps the payload under "_0".
    EXPECT_EQ(cue.toJson(), parse(R"({"enabled":false,"fill":{"color":{"_0":"#000000"}},"opacity":0.7,)"
                                  R"("aboveIcons":false,"aboveMenuBar":false})"));
}

TEST(DesktopCue, DecodesAStoredPictureCue)
{
    const DesktopCue cue = DesktopCue::fromJson(parse(
        R"({"enabled":true,"fill":{"image":{"_0":"/home/u/cues/sky.png"}},"opacity":0.45,"aboveIcons":true,"aboveMenuBar":true})"));
    EXPECT_EQ(cue, DesktopCue(true, DesktopCue::Fill::image("/home/u/cues/sky.png"), 0.45, true, true));
    EXPECT_EQ(DesktopCue::fromJson(cue.toJson()), cue);
}

TEST(DesktopCue, StoredOpacityIsClampedOnLoading)
{
    // Loading clamps against the loaded placement: 1.0 and 0.95 above the icons become 0.8, and 0
    // becomes 0.05.
    EXPECT_DOUBLE_EQ(DesktopCue::fromJson(parse(R"({"opacity":1.0,"aboveIcons":true})")).opacity, 0.8);
    EXPECT_DOUBLE_EQ(DesktopCue::fromJson(parse(R"({"opacity":0.95,"aboveIcons":true})")).opacity, 0.8);
    EXPECT_DOUBLE_EQ(DesktopCue::fromJson(parse(R"({"opacity":0})")).opacity, 0.05);
    // A tolerant Boolean of the wrong type reads as false, so the limit below the icons applies.
    const DesktopCue odd = DesktopCue::fromJson(parse(R"({"opacity":1.0,"aboveIcons":"yes","aboveMenuBar":1})"));
    EXPECT_FALSE(odd.aboveIcons);
    EXPECT_FALSE(odd.aboveMenuBar);
    EXPECT_DOUBLE_EQ(odd.opacity, 1.0);
    // Null counts as absent.
    EXPECT_EQ(DesktopCue::fromJson(parse(R"({"enabled":null,"fill":null,"opacity":null})")), DesktopCue());
}

TEST(DesktopCue, StrictKeysOfTheWrongTypeFail)
{
    // Unlike the placement flags, enabled, opacity and fill must have the right JSON type. The
    // fill must be an object holding a case object whose "_0" is a string.
    EXPECT_NE(decodeFailure(R"({"enabled":"true"})"), "decoded");
    EXPECT_NE(decodeFailure(R"({"opacity":"0.5"})"), "decoded");
    EXPECT_NE(decodeFailure(R"({"fill":"#000000"})"), "decoded");
    EXPECT_NE(decodeFailure(R"({"fill":{"color":"#000000"}})"), "decoded");
    EXPECT_NE(decodeFailure(R"({"fill":{"color":{"_0":5}}})"), "decoded");
    EXPECT_NE(decodeFailure(R"({"fill":{"color":{}}})"), "decoded");
}

TEST(DesktopCue, FillNeedsExactlyOneCaseKey)
{
    const std::string message = "Invalid number of keys found, expected one.";
    // No key, one unknown key, or two known case keys all fail with the same message.
    EXPECT_EQ(decodeFailure(R"({"fill":{}})"), message);
    EXPECT_EQ(decodeFailure(R"({"fill":{"other":1}})"), message);
    EXPECT_EQ(decodeFailure(R"({"fill":{"color":{"_0":"#FFFFFF"},"image":{"_0":"/a.png"}}})"), message);

    // Only known case keys are counted: exactly one of them plus an extra key decodes, and the
    // extra is ignored.
    const DesktopCue cue = DesktopCue::fromJson(parse(R"({"fill":{"color":{"_0":"#12AB34"},"extra":true}})"));
    EXPECT_EQ(cue.fill, DesktopCue::Fill::color("#12AB34"));
}

TEST(DesktopCue, EqualityComparesEveryField)
{
    // Each row below changes one field of base, so every field takes part in equality; note that
    // an image and a colour with the same text differ.
    const DesktopCue base(true, DesktopCue::Fill::color("#FFFFFF"), 0.5, false, false);
    EXPECT_EQ(base, DesktopCue(true, DesktopCue::Fill::color("#FFFFFF"), 0.5, false, false));
    EXPECT_NE(base, DesktopCue(false, DesktopCue::Fill::color("#FFFFFF"), 0.5, false, false));
    EXPECT_NE(base, DesktopCue(true, DesktopCue::Fill::image("#FFFFFF"), 0.5, false, false));
    EXPECT_NE(base, DesktopCue(true, DesktopCue::Fill::color("#FFFFFE"), 0.5, false, false));
    EXPECT_NE(base, DesktopCue(true, DesktopCue::Fill::color("#FFFFFF"), 0.6, false, false));
    EXPECT_NE(base, DesktopCue(true, DesktopCue::Fill::color("#FFFFFF"), 0.5, true, false));
    EXPECT_NE(base, DesktopCue(true, DesktopCue::Fill::color("#FFFFFF"), 0.5, false, true));
}
