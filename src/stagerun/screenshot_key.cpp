/*
 * Captures the screen, then encodes and saves the picture on another thread while the routine
 * checks once a frame whether it is done. Success and failure both end in a toast. The capturing
 * flag covers only the time up to the capture, so a new request may come while an older file is
 * still being written.
 */
#include "stagerun/screenshot_key.h"

#include <future>
#include <mutex>

#include "platform/core/date.h"
#include "platform/core/log.h"
#include "platform/core/system_info.h"
#include "platform/render/screen_capture.h"

namespace Tervane {
namespace {

constexpr float ToastSeconds = 3.0f;

struct SavedPicture {
    Path file;
    FileResult result;
};

Path ScreenshotFolder() {
    const Folders& folders = The<SystemInfo>().folders;
    return folders.desktop ? *folders.desktop / "Skarden_Screenshots" : folders.persistent / "Screenshots";
}

SavedPicture SavePicture(const Texture& picture, const Path& folder, const std::string& stem) {
    const std::string png = EncodePng(picture);
    // An empty encoding is reported as lack of memory, and nothing is written.
    if (png.empty()) return {folder / (stem + ".png"), {std::make_error_code(std::errc::not_enough_memory)}};

    // Two saves under way at once must not pick the same free name.
    static std::mutex naming;
    // Held until the save is over, so the next search for a free name starts after this file's
    // save has ended.
    const std::scoped_lock lock(naming);
    const Path file = Files::UnusedName(folder, stem, ".png");
    return {file, Files::Save(file, png)};
}

}  // namespace

Routine ScreenshotKey::CaptureScreenshotRoutine(std::shared_ptr<const StagePayload> stage) {
    _isCapturing = true;
    co_await NextFrame{};
    co_await EndOfFrame{};
    const std::shared_ptr<const Texture> picture = CaptureScreen();
    // Cleared before the checks, so a failed capture does not block the next request.
    _isCapturing = false;
    if (!stage || !picture) {
        Log::Error("Could not take a screenshot: {}", stage ? "the screen gave no picture" : "no stage is running");
        ReportFailure(stage ? "нет изображения" : "нет этапа");
        co_return;
    }

    // Leaving the stage ends this routine, and the future then waits for the file.
    const std::string stem = Format("{}_{}", Files::SafeName(stage->stage_id), DateTime::Now().FileStamp());
    // The thread only borrows the picture. `saving` is declared after it and so destroyed first,
    // and its destructor waits for the thread, which keeps the picture alive long enough. The
    // folder and the stem are copied.
    auto saving = std::async(std::launch::async, SavePicture, std::cref(*picture), ScreenshotFolder(), stem);
    while (saving.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame{};

    const SavedPicture saved = saving.get();
    if (!saved.result) {
        Log::Error("Could not save the screenshot {}: {}", saved.file.string(), saved.result.Reason());
        ReportFailure(saved.result.Reason());
        co_return;
    }
    toast = {"Скриншот сохранён: " + saved.file.filename().string(), ToastSeconds};
    Log::Info("Saved screenshot to {}", saved.file.string());
}

void ScreenshotKey::ReportFailure(std::string_view reason) {
    toast = {Format("Ошибка скриншота: {}", reason), ToastSeconds};
}

void RemoveUnfinishedScreenshots() { Files::RemoveUnfinishedSavesIn(ScreenshotFolder()); }

}  // namespace Tervane
