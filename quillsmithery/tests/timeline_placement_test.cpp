#include "quillsmithery/ui/timeline_placement.h"

#include <gtest/gtest.h>

namespace quill::ui {
namespace {

// The editor at its default size (790 x 620 with its frame) and the timeline (718 x 590) on the
// two common desktops, a task bar taking 30 lines at the bottom.
constexpr QSize Editor(790, 620), Timeline(718, 590);
constexpr QRect Full_Hd(0, 0, 1920, 1050), Sxga(0, 0, 1280, 994);

TEST(TimelinePlacement, FloatsBesideTheEditorWhereItFitsAndNeverPastAnEdge) {
    const struct {
        const char* name;
        QRect editor;
        QSize timeline;
        QRect available;
        QPoint place;
    } cases[] = {
        // Centred, neither side has room: at the right edge, level with the editor, over it.
        {"1920 centred", {{565, 215}, Editor}, Timeline, Full_Hd, {1202, 215}},
        {"1280 centred", {{245, 187}, Editor}, Timeline, Sxga, {562, 187}},
        {"1920 at the left", {{0, 0}, Editor}, Timeline, Full_Hd, {798, 0}},
        {"1920 at the right", {{1130, 100}, Editor}, Timeline, Full_Hd, {404, 100}},
        // Low on the screen: level with it as far as the bottom edge allows.
        {"1920 low", {{0, 700}, Editor}, Timeline, Full_Hd, {798, 460}},
        // Part of the editor past the left edge: the timeline stays on the screen.
        {"1280 off the left", {{-400, 0}, Editor}, Timeline, Sxga, {398, 0}},
        // On a second screen right of the first.
        {"second screen", {{1920, 0}, Editor}, Timeline, Full_Hd.translated(1920, 0), {2718, 0}},
        // Larger than the screen: cut down to it.
        {"too large", {{245, 187}, Editor}, {1400, 1100}, Sxga, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect place = floatingTimelinePlace(c.editor, c.timeline, c.available);
        EXPECT_EQ(place.topLeft(), c.place);
        EXPECT_EQ(place.size(), c.timeline.boundedTo(c.available.size()));
        EXPECT_TRUE(c.available.contains(place));
    }
}

// A centred editor at its default size on 1920 x 1080 leaves room for the timeline on neither
// side, but the two fit side by side: the editor moves so that they stand centred, beside each
// other. On 1280 x 1024 they cannot, and the editor stays.
TEST(TimelinePlacement, TheEditorMakesRoomBesideItWhereThePairFits) {
    const struct {
        const char* name;
        QRect editor;
        QRect available;
        std::optional<QPoint> editorAt;
    } cases[] = {
        {"1920 centred", {{565, 215}, Editor}, Full_Hd, QPoint(202, 215)},
        {"1920 at the left", {{0, 0}, Editor}, Full_Hd, std::nullopt},
        {"1280 centred", {{245, 187}, Editor}, Sxga, std::nullopt},
        {"second screen, centred",
         {{2485, 215}, Editor},
         Full_Hd.translated(1920, 0),
         QPoint(2122, 215)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto editorAt = editorPlaceBesideTimeline(c.editor, Timeline, c.available);
        EXPECT_EQ(editorAt, c.editorAt);
        if (!editorAt) continue;
        const QRect moved(*editorAt, c.editor.size());
        EXPECT_TRUE(c.available.contains(moved));
        const QRect place = floatingTimelinePlace(moved, Timeline, c.available);
        EXPECT_FALSE(place.intersects(moved));
        EXPECT_EQ(place.top(), moved.top());
    }
}

TEST(TimelinePlacement, DocksWhereTheGridKeepsItsDefaultRoom) {
    constexpr QSize Default_Client(790, 553);
    const struct {
        const char* name;
        QSize client;
        bool maximised;
        std::optional<Qt::DockWidgetArea> area;
    } cases[] = {
        {"default size", Default_Client, false, std::nullopt},
        {"default size, maximised on a small screen", Default_Client, true,
         Qt::BottomDockWidgetArea},
        {"maximised on 1920 x 1080", {1920, 990}, true, Qt::RightDockWidgetArea},
        {"maximised on 1280 x 1024", {1280, 940}, true, Qt::BottomDockWidgetArea},
        {"wide enough", {1508, 600}, false, Qt::RightDockWidgetArea},
        {"one pixel short", {1507, 600}, false, std::nullopt},
        {"tall enough", {900, 1143}, false, Qt::BottomDockWidgetArea},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timelineDockArea(c.client, Default_Client, Timeline, c.maximised), c.area)
            << c.name;
}

} // namespace
} // namespace quill::ui
