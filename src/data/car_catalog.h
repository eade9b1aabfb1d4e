#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tervane {

/// One drivable car. Fields are named after their JSON keys; a missing key keeps the default.
struct CarSpec {
    std::string id;
    std::string display_name;
    std::string era;            ///< class text, shown in the menu and matched by its class filter
    std::string resource_path;  ///< the car's object template
    float wheel_radius = 0.0f;  ///< m
    float power_mult = 0.0f;    ///< factor on engine power
    std::string engine_sound;   ///< folder under "Audio/Engine/"; empty means "car" + place in the catalog
    float engine_pitch = 1.0f;  ///< factor on the engine sound's pitch
    bool has_cockpit = true;    ///< offers the cockpit view
    float cockpit_x = -0.33f;   ///< m, car space; negative seats the driver on the left
    float cockpit_y = 1.14f;    ///< m, car space
    float cockpit_z = -0.14f;   ///< m, car space
};

/// The root of the resource "Cars/cars" and of the data folder's "Cars/cars.json".
struct CarCatalogPayload {
    std::vector<CarSpec> cars;
};

/// What the engine of the selected car sounds like.
struct EngineSoundSettings {
    std::string folder = "car1";  ///< under "Audio/Engine/", lower case
    float pitchMult = 1.0f;       ///< factor on the sound's pitch
};

/// The cars on offer, and the stored choice that the menu hands over to the stage scene.
///
/// Keeps no state: every call but the two id accessors reads the catalog again, so none belongs in a frame. Main thread
/// only, as the resources and preferences it reads are.
namespace CarCatalog {

inline constexpr std::string_view DefaultCarId = "ToyotaGRYaris";
inline constexpr std::string_view DefaultCarResourcePath = "Cars/ToyotaGRYaris";

/// The packaged catalog, else (on a desktop) the data folder's, else one built-in car. Never empty.
std::vector<CarSpec> LoadAll();

std::string GetSelectedCarId();
void SetSelectedCarId(std::string_view id);

/// The car of the stored id, else the first.
CarSpec GetSelectedCar();

/// The selected car's sound, or the defaults when the stored id names no car.
EngineSoundSettings GetEngineSoundSettings();
std::string GetEngineSoundFolder();
float GetEnginePitchMult();

}  // namespace CarCatalog
}  // namespace Tervane
