/*
 * Lays out and paints the classification as a fixed heading above a scrolling list. The column
 * widths are worked out once per draw from the table's width, then shared by the titles and the
 * rows, which place their cells by separate offsets. Titles use the canvas's coordinates and rows
 * the scroll view's, whose origin lies 6 units right of the table's edge. Flags follow the rows in
 * a second pass, and only the caller's scroll position outlives a draw.
 */
#include "stagerun/hud/standings_table.h"

#include "data/country_flag_catalog.h"
#include "data/localization.h"
#include "platform/core/format.h"
#include "stagerun/hud/hud_look.h"
#include "stagerun/run/time_text.h"

namespace Tervane {
namespace {

using namespace HudLook;
using Localization::T;

constexpr float RowHeight = 26.0f;  ///< canvas units

/// The widths that follow the table's, in canvas units.
struct Columns {
    float driver;
    float team;
    float row;

    // The 300 units taken off cover the fixed columns (112 before the crew, then 76 and 78 for the
    // times) and a margin. A table 700 wide leaves 400, split into 208 and 192, so the last cell
    // ends at 666 in a row of 676. Below a width of 480 the two flexible columns stay at 180
    // together.
    static Columns Fit(float tableWidth) {
        const float flexible = std::max(tableWidth - 300, 180.0f);
        const float driver = flexible * 0.52f;
        return {driver, flexible - driver, tableWidth - 24};
    }
};

// Stripes go by the row's index, not by the position in the entry; the player's colour takes
// precedence over them.
Color BandColor(const StageResultEntry& entry, std::size_t index) {
    if (entry.isPlayer) return {0.86f, 0.34f, 0.16f, 0.42f};
    return index % 2 == 0 ? Color{0.12f, 0.14f, 0.18f, 0.65f} : Color{0.1f, 0.12f, 0.15f, 0.45f};
}

/// The podium is gold, silver and bronze.
Color TextColor(const StageResultEntry& entry) {
    if (entry.isPlayer) return {1.0f, 0.94f, 0.72f};
    switch (entry.position) {
        case 1: return {1.0f, 0.84f, 0.28f};
        case 2: return {0.86f, 0.9f, 0.96f};
        case 3: return {0.9f, 0.64f, 0.4f};
        default: return {0.92f, 0.94f, 0.96f};
    }
}

std::string CrewText(const StageResultEntry& entry) {
    return entry.coDriverName.empty() ? entry.pilotName : Format("{} / {}", entry.pilotName, entry.coDriverName);
}

std::string TeamText(const StageResultEntry& entry) {
    return entry.teamTier.empty() || entry.isPlayer ? entry.teamName
                                                    : Format("{} ({})", entry.teamName, entry.teamTier);
}

// The leader is recognised by position, but the other gaps are counted from `leaderTime`, which
// the caller takes from the first row.
std::string GapText(const StageResultEntry& entry, float leaderTime) {
    return entry.position == 1 ? std::string(T("LEADER", "ЛИДЕР")) : FormatGap(entry.timeSeconds - leaderTime);
}

void DrawColumnTitles(Gui& gui, const Rect& area, const Columns& columns) {
    const auto cell = [&](float x, float width) { return Rect{area.x + x, area.y + 32, width, 22}; };
    // 118 is the 112 used in DrawRow plus the 6 by which the scroll view is inset. The two must
    // change together, or the titles drift away from their cells.
    const float timeX = 118 + columns.driver + columns.team;

    gui.Fill(cell(6, area.width - 12), {0.16f, 0.19f, 0.24f, 0.95f});
    gui.Label(cell(8, 32), "#", ResCellCenterStyle);
    gui.Label(cell(40, 78), T("NAT", "СТРАНА"), ResCellStyle);
    gui.Label(cell(118, columns.driver), T("DRIVER / CO-DRIVER", "ПИЛОТ / ШТУРМАН"), ResCellStyle);
    gui.Label(cell(118 + columns.driver, columns.team), T("TEAM / CAR", "КОМАНДА"), ResCellStyle);
    gui.Label(cell(timeX, 76), T("TIME", "ВРЕМЯ"), ResCellRightStyle);
    gui.Label(cell(timeX + 76, 82), T("DIFF", "ОТСТ."), ResCellRightStyle);
}

void DrawRow(Gui& gui, const Columns& columns, const StageResultEntry& entry, std::size_t index, float leaderTime) {
    const float top = index * RowHeight;
    const auto cell = [&](float x, float width) { return Rect{x, top, width, RowHeight}; };
    const float timeX = 112 + columns.driver + columns.team;

    // One unit short of RowHeight, which leaves a thin gap between bands.
    gui.Fill({0, top, columns.row, 25}, BandColor(entry, index));
    if (entry.isPlayer) gui.Fill({0, top, 4, 25}, {1.0f, 0.62f, 0.18f});

    const GuiScope scope(gui);
    gui.contentColor = TextColor(entry);
    gui.Label(cell(2, 32), Format("{}.", entry.position), ResCellCenterStyle);
    gui.Label(cell(64, 46), entry.countryCode, ResCellStyle);
    gui.Label(cell(112, columns.driver - 6), CrewText(entry), ResCellStyle);
    gui.Label(cell(112 + columns.driver, columns.team - 6), TeamText(entry), ResCellStyle);
    gui.Label(cell(timeX, 76), FormatTime(entry.timeSeconds), ResCellRightStyle);
    gui.Label(cell(timeX + 76, 78), GapText(entry, leaderTime), ResCellRightStyle);
}

}  // namespace

void DrawStandingsTable(Gui& gui, const Rect& area, std::span<const StageResultEntry> standings, Vec2& scroll) {
    const Columns columns = Columns::Fit(area.width);
    gui.Fill(area, ResultsBlockColor);
    gui.Label({area.x + 12, area.y + 6, area.width - 24, 24},
              T("STAGE CLASSIFICATION", "РЕЗУЛЬТАТЫ ЗАЕЗДА (КЛАССИФИКАЦИЯ СУ)"), ResHeaderStyle);
    DrawColumnTitles(gui, area, columns);
    // An empty table keeps its background and titles. Leaving here also protects the front()
    // below, which needs at least one entry.
    if (standings.empty()) return;

    // The column titles end 54 units down, so the rows start at 56, with 8 left free at the
    // bottom.
    const Rect view{area.x + 6, area.y + 56, area.width - 12, std::max(area.height - 64, 80.0f)};
    gui.BeginScrollView(view, scroll, {columns.row, standings.size() * RowHeight});
    for (std::size_t index = 0; index < standings.size(); ++index) {
        DrawRow(gui, columns, standings[index], index, standings.front().timeSeconds);
    }
    // Each flag is a texture of its own: drawn apart, they leave the rows in one batch.
    for (std::size_t index = 0; index < standings.size(); ++index) {
        // Centred in the row, (26 - 15) / 2 = 5.5, and ending at x = 59, just before the country
        // code at 64.
        gui.DrawTexture({36, index * RowHeight + 5.5f, 23, 15},
                        CountryFlagCatalog::GetFlagTexture(standings[index].countryCode));
    }
    gui.EndScrollView();
}

}  // namespace Tervane
