/*
 * Finds the cars on offer and joins them with the id stored in the preferences. LoadAll tries its
 * sources in turn, and the getters look the stored id up in its result. Nothing is kept between
 * calls, so a new choice or a changed catalog shows at the next call.
 */
#include "data/car_catalog.h"

#include <algorithm>

#include "data/catalog_source.h"
#include "platform/assets/resources.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/core/preferences.h"
#include "platform/core/system_info.h"
#include "platform/core/text.h"

namespace Tervane {

// A field without a line here keeps its default whatever the catalog says, so a new field of
// CarSpec needs one.
static void ReadFields(JsonValue json, CarSpec& car) {
    json.Read("id", car.id);
    json.Read("display_name", car.display_name);
    json.Read("era", car.era);
    json.Read("resource_path", car.resource_path);
    json.Read("wheel_radius", car.wheel_radius);
    json.Read("power_mult", car.power_mult);
    json.Read("engine_sound", car.engine_sound);
    json.Read("engine_pitch", car.engine_pitch);
    json.Read("has_cockpit", car.has_cockpit);
    json.Read("cockpit_x", car.cockpit_x);
    json.Read("cockpit_y", car.cockpit_y);
    json.Read("cockpit_z", car.cockpit_z);
}

static void ReadFields(JsonValue json, CarCatalogPayload& payload) { json.Read("cars", payload.cars); }

namespace CarCatalog {
namespace {

constexpr std::string_view CatalogResource = "Cars/cars";
constexpr std::string_view SelectionKey = "SelectedCarId";
constexpr float MinEnginePitch = 0.05f;  ///< a pitch up to this counts as not given

std::vector<CarSpec> PackagedCars() {
    return ReadCatalogSource<CarCatalogPayload>(The<Resources>().LoadText(CatalogResource, MaxCatalogBytes),
                                                CatalogResource)
        .cars;
}

std::vector<CarSpec> DataFolderCars() {
    const Path file = The<SystemInfo>().folders.data / "Cars" / "cars.json";
    return ReadCatalogSource<CarCatalogPayload>(Files::Read(file, MaxCatalogBytes), file.string()).cars;
}

// Leaves `engine_sound` empty. As the single entry of its list, this car gets the folder "car1".
CarSpec BuiltInCar() {
    return {.id = std::string(DefaultCarId),
            .display_name = "Toyota GR Yaris Rally1",
            .era = "WRC Rally1 (2023)",
            .resource_path = std::string(DefaultCarResourcePath),
            .wheel_radius = 0.342f,
            .power_mult = 1.05f};
}

}  // namespace

// The first source with a car in it supplies the whole list; sources are not merged. The last step
// guarantees an entry, on which GetSelectedCar relies when it takes the front.
std::vector<CarSpec> LoadAll() {
    std::vector<CarSpec> cars = PackagedCars();
    if (cars.empty() && !IsMobilePlatform()) cars = DataFolderCars();
    if (cars.empty()) cars = {BuiltInCar()};
    return cars;
}

std::string GetSelectedCarId() { return The<Preferences>().GetString(SelectionKey, DefaultCarId); }

// Stores the id without looking it up in the catalog. The getters cope with an unknown one. Saving
// at once writes the choice out without waiting for a later save.
void SetSelectedCarId(std::string_view id) {
    The<Preferences>().SetString(SelectionKey, id);
    The<Preferences>().Save();
}

CarSpec GetSelectedCar() {
    const std::vector<CarSpec> cars = LoadAll();
    const auto selected = std::ranges::find(cars, GetSelectedCarId(), &CarSpec::id);
    return selected != cars.end() ? *selected : cars.front();
}

EngineSoundSettings GetEngineSoundSettings() {
    const std::vector<CarSpec> cars = LoadAll();
    const auto car = std::ranges::find(cars, GetSelectedCarId(), &CarSpec::id);
    if (car == cars.end()) return {};

    // The place counts from 1, so the third car without a folder of its own gets "car3".
    // Reordering the catalog therefore changes the sound of such cars.
    const std::string folder = car->engine_sound.empty() ? Format("car{}", car - cars.begin() + 1) : car->engine_sound;
    // Spaces go first, then slashes, so " /V8/ " becomes "v8". A pitch of 0 or 0.05 turns into 1,
    // while 0.06 is taken as it is.
    return {.folder = ToLower(Trim(Trim(folder), '/')),
            .pitchMult = car->engine_pitch > MinEnginePitch ? car->engine_pitch : 1.0f};
}

std::string GetEngineSoundFolder() { return GetEngineSoundSettings().folder; }

float GetEnginePitchMult() { return GetEngineSoundSettings().pitchMult; }

}  // namespace CarCatalog
}  // namespace Tervane
