/*
 * Device changes arrive through a callback registered at launch, while presses are polled by
 * `Sample`. Both end as lines tagged "[INPUTEDGE]" in the engine log, so one search finds them in
 * order.
 */
#include "diagnostics/input_edge_probe.h"

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace Tervane::InputEdgeProbe {
namespace {

void LogChange(const InputDevice& device, DeviceChange change) {
    const DeviceDescription& about = device.description;
    // Any change other than `Added` is written as "Removed".
    Log::Info("[INPUTEDGE] device {}: '{}' prod='{}' mfr='{}' class={} iface={} layout={}",
              std::string_view(change == DeviceChange::Added ? "Added" : "Removed"), device.name, about.product,
              about.manufacturer, about.deviceClass, about.interfaceName, device.layout);
}

void LogPress(const InputDevice& device, const ButtonControl& button) {
    const DeviceDescription& about = device.description;
    Log::Info("[INPUTEDGE] press {} dev='{}' prod='{}' class={}' iface={}", device.PathOf(button), device.name,
              about.product, about.deviceClass, about.interfaceName);
}

}  // namespace

void HookDeviceChanges() { The<Input>().OnDeviceChange(LogChange); }

void Sample() {
    if (!enabled) return;
    for (const auto& device : The<Input>().Devices()) {
        for (const ButtonControl& button : device->Buttons()) {
            // This holds only in the frame in which the button goes down, so a frame without a
            // call loses its presses.
            if (button.WasPressed()) LogPress(*device, button);
        }
    }
}

}  // namespace Tervane::InputEdgeProbe
