/*
 * Translates SDL's controller events into the state of Input's devices. Plugging in creates a
 * Connection, which opens the SDL handles and registers a device; unplugging destroys it and
 * undoes both. Later events find their connection by SDL's instance id and update its device as a
 * gamepad or a joystick. Rumble flows the other way, from the gamepad's motor speeds to SDL.
 */
#include "platform/host/controller_hub.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace Tervane {
namespace {

// Turns a motor speed of 0 to 1 into SDL's 16-bit range.
constexpr float FullMotorSpeed = SDL_MAX_UINT16;
constexpr Uint32 RumbleTimeoutMs = 250;  ///< so that a stalled game does not leave the motors running

// Buttons are matched by their place on the pad, so SDL's A is the lower one whatever is printed
// on it.
constexpr std::pair<SDL_GameControllerButton, PadButton> PadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Select},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};

/// A joystick's axes come unnamed. After the stick, these two are where wheels put their pedals.
constexpr int FirstPedalAxis = 2;
// The index is the axis number less FirstPedalAxis, so the order matters.
constexpr const char* PedalNames[] = {"accelerator", "brake"};

// The lowest reading, -32768, divided by 32767 falls just below -1, hence the clamp.
float Normalise(Sint16 value) { return Clamp(static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX, -1.0f, 1.0f); }

void SetPadAxis(Gamepad& gamepad, int axis, float value) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: gamepad.leftStick.x = value; break;
        // SDL counts downwards as positive, whereas the sticks here count upwards.
        case SDL_CONTROLLER_AXIS_LEFTY: gamepad.leftStick.y = -value; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: gamepad.rightStick.x = value; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: gamepad.rightStick.y = -value; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: gamepad.leftTrigger = value; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: gamepad.rightTrigger = value; break;
        default: break;
    }
}

}  // namespace

/// One open device: a gamepad when SDL knows its layout, else a joystick.
class ControllerHub::Connection {
public:
    // Takes over both handles, which the destructor closes. The pad is null for a plain joystick.
    Connection(SDL_Joystick* stick, SDL_GameController* pad) : _stick(stick), _pad(pad) {
        if (pad) {
            _device = std::make_shared<Gamepad>();
        } else {
            _device = std::make_shared<Joystick>(SDL_JoystickNumButtons(stick));
        }
        const char* product = pad ? SDL_GameControllerName(pad) : SDL_JoystickName(stick);
        const Uint16 vendor = SDL_JoystickGetVendor(stick);
        _device->description.interfaceName = "SDL";
        // SDL may return null for a name it does not know, which must not reach the string.
        _device->description.product = product ? product : "";
        // The vendor number stands in as four hexadecimal digits, so 255 becomes "00ff"; 0 means
        // unknown and leaves it empty.
        _device->description.manufacturer = vendor ? Format("{:04x}", vendor) : "";
        // The device is registered last, once its description is complete.
        The<Input>().AddDevice(_device);
    }

    ~Connection() {
        // Input lets go of the device before the handles behind it are closed.
        The<Input>().RemoveDevice(*_device);
        if (_pad) SDL_GameControllerClose(_pad);
        SDL_JoystickClose(_stick);
    }

    void Handle(const SDL_Event& event) {
        // SDL reports a gamepad's input twice, as controller and as joystick events. A connection
        // with a pad heeds only the controller ones, so nothing is handled twice.
        if (_pad) {
            HandleAsGamepad(event, static_cast<Gamepad&>(*_device));
        } else {
            HandleAsJoystick(event, static_cast<Joystick&>(*_device));
        }
    }

    void SendRumble() {
        if (!_pad) return;
        const Vec2 speeds = static_cast<const Gamepad&>(*_device).MotorSpeeds() * FullMotorSpeed;
        // Every call restarts the timeout, and speeds of zero stop the motors.
        SDL_GameControllerRumble(_pad, ToInt(speeds.x), ToInt(speeds.y), RumbleTimeoutMs);
    }

private:
    static void HandleAsGamepad(const SDL_Event& event, Gamepad& gamepad) {
        if (event.type == SDL_CONTROLLERAXISMOTION) SetPadAxis(gamepad, event.caxis.axis, Normalise(event.caxis.value));
        // The event is a union, so cbutton may be read only for button events.
        if (event.type != SDL_CONTROLLERBUTTONDOWN && event.type != SDL_CONTROLLERBUTTONUP) return;
        for (const auto& [reported, button] : PadButtons) {
            // A button missing from the table matches nothing and is ignored.
            if (reported == event.cbutton.button) gamepad.Set(button, event.cbutton.state == SDL_PRESSED);
        }
    }

    void HandleAsJoystick(const SDL_Event& event, Joystick& joystick) const {
        if (event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP) {
            joystick.Set(event.jbutton.button, event.jbutton.state == SDL_PRESSED);
        }
        if (event.type != SDL_JOYAXISMOTION) return;
        const int axis = event.jaxis.axis;
        const float value = Normalise(event.jaxis.value);
        if (axis == 0) joystick.stick.x = value;
        if (axis == 1) joystick.stick.y = -value;
        // Axis 2 becomes the accelerator and axis 3 the brake. The stick's axes come out negative
        // and later ones beyond the names, so both are passed over.
        const int pedal = axis - FirstPedalAxis;
        if (pedal >= 0 && pedal < std::ssize(PedalNames)) joystick.axes[PedalNames[pedal]] = PedalTravel(axis, value);
    }

    /// A pedal may rest at either end of its axis, or in the middle.
    float PedalTravel(int axis, float value) const {
        // Stays 0, a rest in the middle, if SDL has no initial reading for the axis.
        Sint16 initial = 0;
        SDL_JoystickGetAxisInitialState(_stick, axis, &initial);
        // Rounding snaps a slightly uneven first reading to -1, 0 or 1.
        const float rest = std::round(Normalise(initial));
        // Travel runs from the resting point to the far end, or to 1 from the middle. A pedal
        // resting at 1 that now reads -0.5 has gone 1.5 of 2, which is 0.75.
        return InverseLerp(rest, rest > 0.0f ? -1.0f : 1.0f, value);
    }

    SDL_Joystick* _stick;
    SDL_GameController* _pad;
    std::shared_ptr<InputDevice> _device;
};

ControllerHub::ControllerHub() {
    // Otherwise SDL lists a phone's accelerometer as a joystick. Hints like these must be set
    // before the subsystem starts.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // What SIGINT and SIGTERM do is the program's to decide, as where the window starts SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Starting game controllers also starts SDL's joysticks, whose events Handle depends on.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warning("Gamepads are unavailable: {}", SDL_GetError());
}

ControllerHub::~ControllerHub() {
    // The connections close SDL handles, so they must go while the subsystem still runs; left to
    // the member's own destruction, they would go after it.
    _connections.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerHub::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_JOYDEVICEADDED: {
            // For this event SDL gives a device index, which shifts as devices come and go. The
            // other events carry the instance id, so that is what the map uses.
            const int index = event.jdevice.which;
            const int id = SDL_JoystickGetDeviceInstanceID(index);
            // A device that is already connected is not opened again.
            SDL_Joystick* stick = _connections.contains(id) ? nullptr : SDL_JoystickOpen(index);
            if (!stick) break;
            // A pad that cannot be opened leaves null, and the device then works as a joystick.
            SDL_GameController* pad = SDL_IsGameController(index) ? SDL_GameControllerOpen(index) : nullptr;
            _connections[id] = std::make_unique<Connection>(stick, pad);
            break;
        }
        // Erasing runs the Connection's destructor; an unknown id does nothing.
        case SDL_JOYDEVICEREMOVED: _connections.erase(event.jdevice.which); break;
        case SDL_JOYAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // All of these begin alike, with the device's id.
            if (const auto entry = _connections.find(event.jaxis.which); entry != _connections.end()) {
                entry->second->Handle(event);
            }
            break;
        default: break;
    }
}

void ControllerHub::SendRumble() {
    for (const auto& [id, connection] : _connections) connection->SendRumble();
}

}  // namespace Tervane
