/*
 * Draws the finish screen from the run and its results: shade, panel, header, then standings and
 * sectors, and the buttons last. A wide panel shows both blocks side by side, a narrower one puts
 * them behind two tabs. The open tab and the scroll position are members, and both layouts use the
 * same scroll position. A pressed button is only reported to the caller.
 */
#include "stagerun/hud/results_panel.h"

#include "data/country_flag_catalog.h"
#include "data/localization.h"
#include "data/player_profile.h"
#include "platform/core/format.h"
#include "platform/gui/virtual_canvas.h"
#include "stagerun/hud/hud_look.h"
#include "stagerun/hud/standings_table.h"
#include "stagerun/run/stage_results.h"
#include "stagerun/run/stage_run.h"
#include "stagerun/run/time_text.h"

namespace Tervane {
namespace {

using namespace HudLook;
using Localization::FormatT, Localization::T;

// With the side margins taken off, this means a canvas at least 1048 units wide.
constexpr float SideBySideFrom = 1020.0f;  ///< canvas units of panel width

constexpr Color Ahead{0.35f, 0.95f, 0.45f};
constexpr Color SectorBehind{1.0f, 0.48f, 0.4f};
constexpr Color TotalBehind{1.0f, 0.82f, 0.32f};
constexpr Color NoRecord{0.98f, 0.86f, 0.34f};

// Keeps at least 14 units free at each side and 18 above and below, and stops growing at 1180 by
// 636. A canvas of 1280 by 720 gets the full size, placed at (50, 42).
Rect PlacePanel(const VirtualCanvas& canvas) {
    const float width = std::min(canvas.width - 28, 1180.0f);
    const float height = std::min(canvas.height - 36, 636.0f);
    return {(canvas.width - width) * 0.5f, (canvas.height - height) * 0.5f, width, height};
}

std::string Title(const StageRun& run, const StageResults& results) {
    const std::string time = FormatTime(run.Elapsed());
    const int position = results.PlayerPosition();
    // Empty standings still give a total of 1, so the title does not read "/0".
    const std::size_t total = std::max<std::size_t>(results.Standings().size(), 1);
    if (results.IsNewRecord()) {
        return FormatT("FINISH  •  {}  •  NEW RECORD!  •  POS {}/{}",
                       "ФИНИШ  •  {}  •  НОВЫЙ РЕКОРД!  •  ПОЗИЦИЯ {}/{}", time, position, total);
    }
    return FormatT("FINISH  •  {}  •  POS {}/{}", "ФИНИШ  •  {}  •  ПОЗИЦИЯ {}/{}", time, position, total);
}

void DrawHeader(Gui& gui, const Rect& panel, std::string_view stageName, const StageRun& run,
                const StageResults& results) {
    gui.Fill({panel.x + 2, panel.y + 2, panel.width - 4, 64}, {0.1f, 0.12f, 0.16f, 0.96f});
    gui.Label({panel.x + 18, panel.y + 6, panel.width - 36, 32}, Title(run, results),
              ResTitleStyle.WithTextColor(results.IsNewRecord() ? Ahead : NoRecord));

    const std::string country = PlayerProfile::CountryCode();
    gui.DrawTexture({panel.x + 20, panel.y + 41, 24, 16}, CountryFlagCatalog::GetFlagTexture(country));
    gui.Label(
        {panel.x + 52, panel.y + 37, panel.width - 72, 24},
        Format("{}  {}   |   {}   |   {}", country, PlayerProfile::GetDisplayName(), stageName, results.CarName()),
        LabelStyle);
}

void DrawSectorsBlock(Gui& gui, const Rect& area, const StageRun& run) {
    gui.Fill(area, ResultsBlockColor);
    const SectorPlan& plan = run.Sectors();
    // Leaves just the empty background, as there are no leader times to compare with.
    if (plan.count == 0) return;
    gui.Label({area.x + 12, area.y + 8, area.width - 24, 24},
              FormatT("SECTORS ({}) — VS LEADER", "СЕКТОРЫ ({}) — К ЛИДЕРУ", plan.count), ResHeaderStyle);

    Rect row{area.x + 14, area.y + 40, area.width - 28, 24};
    // Has one row for each timed split, not for each planned sector. `row` moves on with them, so
    // the totals follow directly: after three splits it is at 124, the line at 130 and the two
    // totals at 138 and 164 below the block's top.
    for (const Split& split : run.Splits()) {
        // `split.sector` counts from 0, the label from 1. It also indexes the leader's times, so
        // the plan must have an entry for every timed sector.
        gui.Label(row,
                  Format("S{}:  {}  ({}  {})", split.sector + 1, FormatTime(split.segTime),
                         FormatTime(plan.leaderSegTimes[split.sector]), FormatDelta(split.segDelta)),
                  LabelStyle.WithTextColor(split.segDelta <= 0.0f ? Ahead : SectorBehind));
        row.y += 28;
    }
    gui.Fill({area.x + 12, row.y + 6, area.width - 24, 1}, {0.35f, 0.39f, 0.46f, 0.7f});

    // Negative means faster than the leader, and a tie is coloured as ahead. It compares the whole
    // times and does not add up the sector differences.
    const float delta = run.Elapsed() - plan.totalLeaderTime;
    const GuiStyle totals = LabelStyle.WithTextColor(delta <= 0.0f ? Ahead : TotalBehind);
    gui.Label(row.Moved(0, 14), Format("{}   {}", T("Your Time:", "Ваш итог:"), FormatTime(run.Elapsed())), totals);
    gui.Label(row.Moved(0, 40),
              Format("{}  {} ({})", T("Leader:", "Лидер СУ:"), FormatTime(plan.totalLeaderTime), FormatDelta(delta)),
              totals);
}

// Both buttons are drawn before either result is looked at; returning early on a restart would
// leave the second out of that picture. Should both report a press, restart wins. They lie 12
// units to each side of the panel's middle.
std::optional<ResultsAction> DrawButtons(Gui& gui, const Rect& panel) {
    const Rect left{panel.Center().x - 252, panel.YMax() - 56, 240, 46};
    const bool restart = gui.Button(left, T("Restart (Backspace)", "Заново (Backspace)"), PauseSelStyle);
    const bool leave = gui.Button(left.Moved(264, 0), T("Main Menu", "В главное меню"), PauseBtnStyle);
    if (restart) return ResultsAction::Restart;
    return leave ? std::optional(ResultsAction::ExitToMenu) : std::nullopt;
}

}  // namespace

std::optional<ResultsAction> ResultsPanel::DrawFinishResultsPanel(Gui& gui, const VirtualCanvas& canvas,
                                                                  std::string_view stageName, const StageRun& run,
                                                                  const StageResults& results) {
    const Rect panel = PlacePanel(canvas);
    gui.Fill(canvas.Area(), ScreenShade.WithAlpha(ResultsShadeOpacity));
    gui.Box(panel);
    DrawHeader(gui, panel, stageName, run, results);

    // Leaves 74 units above for the header and 74 below for the buttons. The full panel of 636
    // gives 488; the minimum of 220 takes effect below a panel height of 368.
    const Rect content{panel.x + 14, panel.y + 74, panel.width - 28, std::max(panel.height - 148, 220.0f)};
    if (panel.width >= SideBySideFrom) {
        // On a panel of 1180 the table runs from 14 to 834 and the sectors from 844 to 1166. The
        // widths 360 and 322 belong together: changing one alone alters the gap of 10 between the
        // blocks.
        DrawStandingsTable(gui, {content.x, content.y, panel.width - 360, content.height}, results.Standings(),
                           _resultsScroll);
        DrawSectorsBlock(gui, {content.XMax() - 322, content.y, 322, content.height}, run);
    } else {
        DrawTabbed(gui, content, run, results);
    }
    return DrawButtons(gui, panel);
}

// The tabs come first because a click changes `_finishTab` at once, so the page below already
// belongs to the new tab.
void ResultsPanel::DrawTabbed(Gui& gui, const Rect& content, const StageRun& run, const StageResults& results) {
    DrawTab(gui, {content.x, content.y, 210, 34}, T("Stage Results", "Результаты заезда"), Tab::Classification);
    DrawTab(gui, {content.x + 220, content.y, 210, 34}, T("Sectors", "Секторы"), Tab::Sectors);

    const Rect page{content.x, content.y + 42, content.width, content.height - 42};
    if (_finishTab == Tab::Sectors) {
        DrawSectorsBlock(gui, page, run);
    } else {
        DrawStandingsTable(gui, page, results.Standings(), _resultsScroll);
    }
}

void ResultsPanel::DrawTab(Gui& gui, const Rect& rect, std::string_view text, Tab tab) {
    // The style is chosen before the click is known, so the highlight moves to a clicked tab with
    // the next drawing.
    if (gui.Button(rect, text, _finishTab == tab ? PauseSelStyle : PauseBtnStyle)) _finishTab = tab;
}

}  // namespace Tervane
