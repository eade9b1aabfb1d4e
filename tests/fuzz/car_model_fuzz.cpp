// A car model, the one file that a player brings from outside: its bytes stand in for the default car's model, and the
// car is built as a stage builds it and run for two frames. A car that is built stands, rolls and draws only at points
// that are numbers, and each triangle that it draws names vertices that its mesh has.
//
// A model is a binary glTF file, whose header and chunks carry the length of what follows them. Most mutations are
// made to the JSON or the binary chunk alone, and the lengths written anew, so that they reach the reader's checks
// instead of the parser's first one; the rest are made to the whole file, lengths and all. Every length, offset and
// index of a model is a number in its JSON, so most mutations of it put a number at the edge of a range in the place
// of one.
//
// It starts from the shipped cars and from small models of its own: a box car on four wheels, its livery a picture in
// its binary chunk; a car of loose parts, with vertices interleaved, colours in bytes and a version for the distance;
// and a single triangle of byte positions, bare and with a picture.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "data/car_catalog.h"
#include "fuzz/fuzz_game.h"
#include "platform/assets/mesh.h"
#include "platform/assets/resources.h"
#include "platform/core/format.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "vehicle/rally_car_controller.h"

using namespace Tervane;

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using Bytes = std::vector<std::uint8_t>;

/// m above the origin: the car drops onto nothing, which the frames run all the same.
constexpr Vec3 StartPos{0.0f, 0.8f, 0.0f};

// The binary glTF layout: a header of magic, version and total length, then chunks of length, type and content.
constexpr std::size_t HeaderBytes = 12;
constexpr std::size_t TotalLengthAt = 8;
constexpr std::size_t ChunkHeaderBytes = 8;
constexpr std::size_t ChunkAlignment = 4;  ///< a chunk's content ends on a multiple of this, padded
constexpr std::string_view JsonType = "JSON";
constexpr std::string_view BinType{"BIN\0", 4};

// Shares of the mutations, in eighths.
constexpr unsigned Eighths = 8;
/// Of all, those made to one chunk; the others are made to the whole file, and leave its lengths for the fuzzer to get
/// wrong.
constexpr unsigned ChunkShare = 7;
/// Of those made to a chunk, those made to the JSON one, which holds nearly all of a model's structure.
constexpr unsigned JsonShare = 7;
/// Of those made to the JSON chunk, those that put an edge number in the place of a number: a length whose digits are
/// changed in place seldom stays a valid number, let alone becomes 0.
constexpr unsigned NumberShare = 6;

/// 0 and 1, the edges of the types that a model's counts, offsets and indices are read into, and a float's bound.
constexpr std::string_view EdgeNumbers[] = {"0",          "1",          "-1",         "65535",      "65536",
                                            "2147483647", "2147483648", "4294967295", "4294967296", "1e39"};

struct Chunk {
    std::size_t start;  ///< of its content, in the file
    std::size_t size;   ///< bytes of content within the file
    std::string_view type;
    std::uint8_t padding;  ///< what fills its content up to the alignment
};

/// The JSON chunk and the binary chunk that follows it, if there is one.
struct GlbLayout {
    Chunk json;
    std::optional<Chunk> bin;
};

std::uint32_t ReadUint32(std::span<const std::uint8_t> file, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, &file[at], sizeof value);
    return value;
}

void WriteUint32(Bytes& file, std::size_t at, std::size_t value) {
    const auto word = static_cast<std::uint32_t>(value);
    std::memcpy(&file[at], &word, sizeof word);
}

bool HasType(std::span<const std::uint8_t> file, std::size_t at, std::string_view type) {
    return at + type.size() <= file.size() && std::memcmp(&file[at], type.data(), type.size()) == 0;
}

/// Null where the file does not begin as a binary glTF file with its JSON chunk, whole.
std::optional<GlbLayout> ReadLayout(std::span<const std::uint8_t> file) {
    const std::size_t jsonStart = HeaderBytes + ChunkHeaderBytes;
    if (!HasType(file, 0, "glTF") || !HasType(file, HeaderBytes + 4, JsonType)) return std::nullopt;
    const std::size_t jsonSize = ReadUint32(file, HeaderBytes);
    if (jsonSize > file.size() - jsonStart) return std::nullopt;

    GlbLayout layout{.json = {jsonStart, jsonSize, JsonType, ' '}};
    const std::size_t binHeader = jsonStart + jsonSize;
    if (binHeader + ChunkHeaderBytes <= file.size() && HasType(file, binHeader + 4, BinType)) {
        const std::size_t binStart = binHeader + ChunkHeaderBytes;
        const std::size_t binSize = std::min<std::size_t>(ReadUint32(file, binHeader), file.size() - binStart);
        layout.bin = Chunk{binStart, binSize, BinType, 0};
    }
    return layout;
}

bool StartsNumber(char c) { return c == '-' || (c >= '0' && c <= '9'); }
bool InNumber(char c) { return StartsNumber(c) || c == '.' || c == 'e' || c == 'E' || c == '+'; }

/// A number in a JSON text.
struct Number {
    std::size_t start;     ///< bytes into the text
    std::size_t length;    ///< bytes
    std::string_view key;  ///< of the member whose value it is; empty for an item of an array
};

/// The text's numbers, in order; digits inside strings are no numbers.
std::vector<Number> FindNumbers(std::string_view json) {
    std::vector<Number> numbers;
    std::string_view lastString;
    char lastMark = 0;  // the last character outside strings and numbers that is not blank; a quote for a string
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i] == '"') {
            const std::size_t start = ++i;
            while (i < json.size() && json[i] != '"') i += json[i] == '\\' ? 2 : 1;
            lastString = json.substr(start, std::min(i, json.size()) - start);
            lastMark = '"';
        } else if (StartsNumber(json[i])) {
            const std::size_t start = i;
            while (i + 1 < json.size() && InNumber(json[i + 1])) ++i;
            numbers.push_back({start, i + 1 - start, lastMark == ':' ? lastString : std::string_view()});
            lastMark = '0';
        } else if (!std::isspace(static_cast<unsigned char>(json[i]))) {
            lastMark = json[i];
        }
    }
    return numbers;
}

/// Puts one of the edge numbers in the place of one of the text's numbers, or at times of every value of that one's
/// key, since a length that one check catches may pass another that is made first; false where the text has none.
bool ReplaceNumber(Bytes& json, std::minstd_rand& random) {
    const std::string_view text(reinterpret_cast<const char*>(json.data()), json.size());
    const std::vector<Number> numbers = FindNumbers(text);
    if (numbers.empty()) return false;
    const Number& chosen = numbers[random() % numbers.size()];
    const std::string_view edge = EdgeNumbers[random() % std::size(EdgeNumbers)];
    const bool everywhere = !chosen.key.empty() && random() % 2 == 0;

    std::string replaced;
    std::size_t copied = 0;
    for (const Number& number : numbers) {
        if (&number != &chosen && !(everywhere && number.key == chosen.key)) continue;
        replaced.append(text.substr(copied, number.start - copied)).append(edge);
        copied = number.start + number.length;
    }
    replaced.append(text.substr(copied));
    json.assign(replaced.begin(), replaced.end());
    return true;
}

/// The chunk's content, mutated; it may have grown by up to `room` bytes.
Bytes MutatedContent(std::span<const std::uint8_t> file, const Chunk& chunk, std::size_t room,
                     std::minstd_rand& random) {
    Bytes content(file.begin() + chunk.start, file.begin() + chunk.start + chunk.size);
    if (chunk.type == JsonType && random() % Eighths < NumberShare && ReplaceNumber(content, random)) return content;
    content.resize(chunk.size + room);
    content.resize(LLVMFuzzerMutate(content.data(), chunk.size, content.size()));
    return content;
}

/// The file with that chunk mutated and the lengths made to match; empty where it would not fit in `maxSize`.
Bytes MutateChunk(std::span<const std::uint8_t> file, const Chunk& chunk, std::size_t maxSize,
                  std::minstd_rand& random) {
    Bytes content = MutatedContent(file, chunk, maxSize - std::min(maxSize, file.size()), random);
    content.resize((content.size() + ChunkAlignment - 1) / ChunkAlignment * ChunkAlignment, chunk.padding);

    Bytes mutated(file.begin(), file.begin() + chunk.start - ChunkHeaderBytes);
    const std::size_t header = mutated.size();
    mutated.resize(header + ChunkHeaderBytes);
    WriteUint32(mutated, header, content.size());
    std::ranges::copy(chunk.type, mutated.begin() + header + 4);
    mutated.insert(mutated.end(), content.begin(), content.end());
    mutated.insert(mutated.end(), file.begin() + chunk.start + chunk.size, file.end());
    if (mutated.size() > maxSize) return {};
    WriteUint32(mutated, TotalLengthAt, mutated.size());
    return mutated;
}

void Check(bool sound) {
    if (!sound) std::abort();
}

void CheckMesh(const Mesh& mesh) {
    Check(std::ranges::all_of(mesh.positions, IsFinite));
    const auto vertices = static_cast<std::uint32_t>(mesh.VertexCount());
    Check(std::ranges::all_of(mesh.indices, [&](std::uint32_t index) { return index < vertices; }));
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    std::minstd_rand random(seed);
    const std::span<const std::uint8_t> file(data, size);
    if (const std::optional<GlbLayout> layout = ReadLayout(file); layout && random() % Eighths < ChunkShare) {
        const bool json = !layout->bin || random() % Eighths < JsonShare;
        const Bytes mutated = MutateChunk(file, json ? layout->json : *layout->bin, maxSize, random);
        if (!mutated.empty()) {
            std::ranges::copy(mutated, data);
            return mutated.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame& game = FuzzGame::Get();
    const std::string_view model = CarCatalog::DefaultCarResourcePath;
    game.WriteResource(Format("{}.glb", model), AsText(data, size));
    The<Resources>().Forget(model);

    The<Scene>().Clear();
    const RallyCarController& car = RallyCarController::CreateLowPolyCar(StartPos, NoRotation, nullptr);
    game.RunFrame();
    game.RunFrame();

    Check(IsFinite(car.Object().Position()));
    for (const RallyWheel* wheel : car.Wheels()) Check(IsFinite(wheel->Object().Position()));
    for (const MeshRenderer* renderer : car.Object().GetComponentsInChildren<MeshRenderer>()) {
        Check(IsFinite(renderer->Object().Position()));
        if (!renderer->mesh) continue;
        const Mesh& mesh = *renderer->mesh;
        for (const Mesh* version : {&mesh, mesh.midMesh.get(), mesh.farMesh.get()}) {
            if (version) CheckMesh(*version);
        }
    }
    return 0;
}
