// The location screen and the stage screen: each is a list on the left and a preview on the right.
#include <limits>

#include "data/localization.h"
#include "frontend/screens/menu_look.h"
#include "frontend/screens/menu_screens.h"
#include "frontend/stage_preview_cache.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace Tervane {
namespace {

using namespace MenuLook;
using Localization::FormatT, Localization::T;

constexpr float Left = MenuCanvas::Margin;
// Shared by the rows of locations and the stage picker, which both start at this height.
constexpr float ListTop = 194.0f;
constexpr float PreviewTop = 148.0f;
// A pitch is the row height plus the gap: location rows are 68 high and so stand 10 apart, stage
// rows are 32 high and stand 2 apart.
constexpr float LocationRowPitch = 78.0f;
constexpr float StageRowPitch = 34.0f;
constexpr float StatRowPitch = 38.0f;

/// Two lengths closer than this, as a share of the longer, count as one.
constexpr float SameLengthShare = 1e-6f;

struct Columns {
    float listWidth;
    float previewX;
    float previewWidth;
};

// `value` owns its text because most values are formatted on the spot. `key` is only a view, so
// its text has to outlive the drawing call.
struct Stat {
    std::string_view key;
    std::string value;
};

// The list takes 55% of the width between the margins, up to 640, and the preview starts 44 after
// it. With 1000 units between the margins the list is 550 wide; with 1200 it would be 660 and is
// held at 640. The preview gets the rest, but no less than 340.
Columns LayOutColumns(const MenuCanvas& canvas) {
    const float listWidth = std::min((canvas.Width() - 2 * MenuCanvas::Margin) * 0.55f, 640.0f);
    const float previewX = Left + listWidth + 44;
    return {listWidth, previewX, std::max(340.0f, canvas.Right() - previewX)};
}

void DrawListHeading(Gui& gui, float width, std::string_view title, std::string_view subtitle, std::string_view list) {
    gui.Label({Left, 68, width, 50}, title, HeroTitleStyle);
    gui.Label({Left, 118, width, 24}, subtitle, CrimsonSubStyle);
    gui.Label({Left, 166, width, 24}, list, SectionHeaderStyle);
}

// Only reports the click; the calling screen decides where it leads, to the stages or to the cars.
bool ConfirmButton(Gui& gui, float y) {
    return gui.Button({Left, y, 240, 52}, T("CONFIRM", "ПОДТВЕРДИТЬ"), BtnSelectedStyle);
}

/// Draws the preview's title and map, and returns the map's rectangle. `preview` may be null.
Rect DrawTitledMap(const MenuCanvas& canvas, const Columns& columns, std::string_view title,
                   const StagePreviewInfo* preview) {
    const float x = columns.previewX;
    const float width = columns.previewWidth;
    canvas.gui.Label({x, PreviewTop, width, 34}, title, PageTitleStyle);
    canvas.DrawBottomLine({x, PreviewTop + 36, width, 1}, 1.5f);

    // Half as high as wide within limits: a width of 340 gives 170, and from 480 on the height
    // stays at 240.
    const Rect map{x, PreviewTop + 48, width, Clamp(width / 2, 160.0f, 240.0f)};
    if (preview) {
        canvas.gui.DrawTexture(map, preview->mapTexture, ScaleMode::Cover);
    } else {
        // The plain card fills the same rectangle as a picture would, so the rows below don't
        // shift when there is no preview.
        canvas.gui.Fill(map, CardDark);
    }
    canvas.gui.DrawBorder(map, LineMuted, 1);
    return map;
}

void DrawStatsBelow(const MenuCanvas& canvas, const Rect& map, float gap, std::initializer_list<Stat> stats) {
    float y = map.YMax() + gap;
    for (const Stat& stat : stats) {
        canvas.DrawStatRow(map.x, y, map.width, stat.key, stat.value);
        y += StatRowPitch;
    }
}

/// True when the row was clicked.
bool DrawLocationRow(const MenuCanvas& canvas, const Rect& row, const LocationGroup& location, bool selected) {
    Gui& gui = canvas.gui;
    gui.Fill(row, selected ? WhiteBar : CardDark);
    if (!selected) canvas.DrawBottomLine(row);
    canvas.DrawFlag({row.x + 14, row.y + 20, 40, 27}, location.countryCode);
    gui.Label({row.x + 68, row.y + 8, 290, 28}, location.Title(), selected ? RowLabelDarkStyle : RowLabelLightStyle);
    gui.Label({row.x + 68, row.y + 36, 290, 22}, location.Country(), CrimsonSubStyle);

    // "stage(s)" and the Russian abbreviation fit whatever the count is, so no plural forms have
    // to be chosen.
    const std::string summary =
        FormatT("{} stage(s) • {}", "{} эт. • {}", location.stages.size(), SurfaceWord(location.surface));
    gui.Label({row.XMax() - 230, row.y + 20, 212, 28}, summary, selected ? RowValueDarkStyle : RowValueLightStyle);
    return gui.InvisibleButton(row);
}

std::string DistanceRangeText(const LocationGroup& location) {
    const float shortest = location.minLenKm;
    const float longest = location.maxLenKm;
    // The tolerance grows with the lengths: for 5 km it is 0.000005 km, so 5.0 and 5.2 print as a
    // range. If both lengths are 0 the share is 0 too, and the strict comparison below would fail
    // for equal values; the tiny floor keeps the tolerance above zero, and one length is printed.
    const float tolerance = std::max(SameLengthShare * std::max(std::abs(shortest), std::abs(longest)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    const bool oneLength = std::abs(longest - shortest) < tolerance;
    return oneLength ? Format("{:.1f} {}", shortest, KmUnit())
                     : Format("{:.1f} – {:.1f} {}", shortest, longest, KmUnit());
}

// The first stage's picture stands for the whole location, so `location.stages` must not be empty:
// `front()` on an empty list is undefined.
void DrawLocationPreviewPanel(const MenuCanvas& canvas, const Columns& columns, const LocationGroup& location) {
    const Rect map = DrawTitledMap(canvas, columns, Format("{} — {}", location.Title(), location.Country()),
                                   StagePreviewCache::Get(location.stages.front().id, location.surface));
    DrawStatsBelow(canvas, map, 16,
                   {{T("Country", "Страна"), std::string(location.Country())},
                    {T("Stages", "Этапов"), std::to_string(location.stages.size())},
                    {T("Distance", "Дистанция"), DistanceRangeText(location)},
                    {T("Surface Type", "Покрытие"), std::string(SurfaceWord(location.surface))}});
}

// The arrows are handled before name and counter are read, so both texts already follow a click in
// the same frame. The index counts from 0 and the display from 1: the first of seven stages shows
// as "1/7".
void DrawStagePicker(Gui& gui, StageSelection& stages, float width) {
    gui.Fill({Left, ListTop, width, 44}, WhiteBar);
    gui.Label({70, ListTop, 130, 44}, T("Stage", "Этап"), RowLabelDarkStyle);
    if (gui.Button({206, ListTop + 2, 34, 40}, "‹", ChevronBtnStyle)) stages.CycleStageInLocation(-1);
    if (gui.Button({240, ListTop + 2, 34, 40}, "›", ChevronBtnStyle)) stages.CycleStageInLocation(1);
    gui.Label({282, ListTop, width - 290, 44}, stages.CurrentStage().display_name, RowLabelDarkStyle);
    gui.Label({Left + width - 64, ListTop, 52, 44},
              Format("{}/{}", stages.StageIndex() + 1, stages.CurrentLocation().stages.size()), RowValueDarkStyle);
}

void DrawStageList(const MenuCanvas& canvas, StageSelection& stages, const Rect& view) {
    Gui& gui = canvas.gui;
    // A reference to the location's own list, in use until the loop ends. `SelectStageInLocation`,
    // called inside the loop, must therefore leave that list in place.
    const std::vector<StageCatalogEntry>& entries = stages.CurrentLocation().stages;
    const float rowWidth = view.width - 18;
    gui.Fill(view, CardDark);
    // The scroll position lives in `StageSelection` and so lasts from frame to frame. Rows are
    // placed from the content's origin rather than the canvas's, which is why they start at x = 0
    // and not at `Left`.
    gui.BeginScrollView(view, stages.stageListScroll, {rowWidth, StageRowPitch * entries.size()});
    for (int i = 0; i < std::ssize(entries); ++i) {
        const Rect row{0, StageRowPitch * i, rowWidth, 32};
        if (i == stages.StageIndex()) {
            gui.Fill(row, ColCrimsonSoft);
        } else {
            canvas.DrawBottomLine(row);
        }
        gui.Label({12, row.y, view.width - 118, 32}, entries[i].display_name, RowLabelLightStyle);
        gui.Label({view.width - 110, row.y, 80, 32}, Format("{:.1f} {}", entries[i].length_km, KmUnit()),
                  RowValueLightStyle);
        // The row has been painted by now, so its highlight appears in the next frame.
        if (gui.InvisibleButton(row)) stages.SelectStageInLocation(i);
    }
    gui.EndScrollView();
}

// The text is fixed: no stage data is read here. The block is 66 high, and the stage screen places
// its confirm button 82 below the block's top, which leaves 16 between them.
void DrawStageConditions(const MenuCanvas& canvas, float y, float width) {
    Gui& gui = canvas.gui;
    gui.Label({Left, y, width, 24}, T("Stage Conditions", "Условия этапа"), SectionHeaderStyle);
    canvas.DrawBottomLine({Left, y + 28, width, 38});
    gui.Label({60, y + 28, 210, 38}, T("Location Conditions", "Условия трассы"), StatKeyStyle);
    gui.Label({276, y + 28, width - 224, 38}, T("Daytime / Clear / Dry Surface", "День / Ясно / Сухое покрытие"),
              RowLabelLightStyle);
}

void DrawStagePreviewPanel(const MenuCanvas& canvas, const Columns& columns, const StageCatalogEntry& stage) {
    // May be null. The one result serves both the elevation, which then shows a dash, and the map,
    // which then becomes a plain card.
    const StagePreviewInfo* preview = StagePreviewCache::Get(stage.id, stage.surface);
    const std::string elevation = preview ? Format("{:.2f} {}", preview->elevationChangeM, T("m", "м")) : "—";
    const Rect map = DrawTitledMap(canvas, columns, stage.display_name, preview);
    DrawStatsBelow(canvas, map, 18,
                   {{T("Distance", "Дистанция"), StageDistanceText(stage.length_km)},
                    {T("Elevation Change", "Перепад высот"), elevation},
                    {T("Surface Type", "Тип покрытия"), std::string(SurfaceWord(stage.surface))}});
}

}  // namespace

void DrawLocationSelectScreen(const MenuCanvas& canvas, MenuFlow& menu) {
    const Columns columns = LayOutColumns(canvas);
    const std::span<const LocationGroup> locations = menu.stages.Locations();
    DrawListHeading(canvas.gui, columns.listWidth, T("SELECT LOCATION", "ВЫБОР ЛОКАЦИИ"),
                    FormatT("{} RALLY LOCATIONS", "ДОСТУПНО ЛОКАЦИЙ: {}", locations.size()), T("Locations", "Локации"));

    Rect row{Left, ListTop, columns.listWidth, 68};
    // The row's y advances in the loop header so that `continue` can't skip it. After the loop it
    // stands one pitch below the last row, and the description hangs from there: with four
    // locations at 194 + 4 * 78 + 8 = 514.
    for (int i = 0; i < std::ssize(locations); ++i, row.y += LocationRowPitch) {
        const bool selected = i == menu.stages.LocationIndex();
        if (!DrawLocationRow(canvas, row, locations[i], selected)) continue;
        // The first click on a row selects the location and a second one opens its stages.
        // `selected` was taken before the click, so a single click never does both.
        if (selected) {
            menu.OpenStageSelect();
        } else {
            menu.stages.SelectLocation(i);
        }
    }

    // Read after the rows have handled their clicks, so that description and preview show a newly
    // chosen location at once.
    const LocationGroup& location = menu.stages.CurrentLocation();
    const Rect description{Left, row.y + 8, columns.listWidth, 56};
    canvas.gui.Label(description, location.Description(), CardDescLightStyle);
    if (ConfirmButton(canvas.gui, description.YMax() + 10)) menu.OpenStageSelect();
    DrawLocationPreviewPanel(canvas, columns, location);
}

void DrawStageSelectScreen(const MenuCanvas& canvas, MenuFlow& menu) {
    const Columns columns = LayOutColumns(canvas);
    const LocationGroup& location = menu.stages.CurrentLocation();
    DrawListHeading(canvas.gui, columns.listWidth, ToUpper(location.rallyName), location.Country(),
                    T("Stages", "Этапы"));
    DrawStagePicker(canvas.gui, menu.stages, columns.listWidth);

    // Used when the location has a single stage and the list is left out; it is 18 below the
    // picker, which ends at 194 + 44 = 238.
    float conditionsTop = 256;
    if (location.stages.size() > 1) {
        // Subtracting 466 makes the confirm button end 72 above the canvas bottom, clear of the
        // footer: 246 + list + 14 + 82 + 52. A canvas 650 high gives a list of 184; one 720 high
        // would give 254 and is held at 236.
        const Rect list{Left, 246, columns.listWidth, Clamp(canvas.Height() - 466, 120.0f, 236.0f)};
        DrawStageList(canvas, menu.stages, list);
        conditionsTop = list.YMax() + 14;
    }
    DrawStageConditions(canvas, conditionsTop, columns.listWidth);
    if (ConfirmButton(canvas.gui, conditionsTop + 82)) menu.OpenCarSelect();
    // The stage is looked up last, after picker and list, so the preview matches a choice made in
    // this frame.
    DrawStagePreviewPanel(canvas, columns, menu.stages.CurrentStage());
}

}  // namespace Tervane
