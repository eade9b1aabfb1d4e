/// Reading model files that may come from anywhere: damaged, crafted to cost far more than they weigh, or with pictures
/// the game cannot show.
#include "platform/assets/gltf_reader.h"

#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/assets/packaged_assets.h"
#include "support/engine_test.h"
#include "support/png_pieces.h"

namespace Tervane {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Json = nlohmann::json;

// The value's four bytes as they lie in memory. GLB stores its lengths little-endian, so the
// result fits the format on a little-endian host.
std::string Word(std::uint32_t value) { return {reinterpret_cast<const char*>(&value), sizeof value}; }

/// A model file as a test takes it apart: its JSON, its binary chunk, and the lengths that their headers claim.
struct GlbParts {
    // A change made here reaches the file when Encode() runs, so a test may edit the JSON and the
    // chunk in any order before that.
    Json json;
    std::string binary;
    // Replaces only the number written in front of the chunk; the bytes that follow stay as they
    // are, which is how a test makes the two disagree.
    std::optional<std::uint32_t> claimedBinaryLength{};  ///< the binary chunk's own length unless given
    std::optional<std::uint32_t> claimedFileLength{};    ///< the file's own length unless given

    // Writes the 12-byte file header, the JSON chunk and then the binary chunk, each chunk behind
    // its length and its four-letter type. An empty binary gives a file with no second chunk at
    // all.
    std::string Encode() const {
        std::string text = json.dump();
        // GLB chunks end on a multiple of four. Spaces are harmless after JSON, so 101 bytes of
        // text become 104, and the length written below counts the padding.
        text.resize((text.size() + 3) / 4 * 4, ' ');
        std::string chunks = Word(static_cast<std::uint32_t>(text.size())) + "JSON" + text;
        if (!binary.empty()) {
            chunks += Word(claimedBinaryLength.value_or(static_cast<std::uint32_t>(binary.size())));
            // The type is three letters and a zero byte; the explicit 4 keeps that zero, at which
            // a plain C string would end.
            chunks += std::string("BIN\0", 4) + binary;
        }
        // The total covers its own header: magic, version and length, four bytes each.
        const auto length = static_cast<std::uint32_t>(12 + chunks.size());
        return "glTF" + Word(2) + Word(claimedFileLength.value_or(length)) + chunks;
    }
};

/// Appends bytes to the binary chunk as a view of their own, padded to four, and returns the view's index.
int AddView(GlbParts& parts, std::string_view bytes) {
    // Earlier views were padded, so this offset is already a multiple of four. In TriangleModel()
    // the corners take bytes 0 to 35, the indices 36 to 41, and the picture begins at 44.
    const std::size_t offset = parts.binary.size();
    parts.binary += bytes;
    parts.binary.resize((parts.binary.size() + 3) / 4 * 4, '\0');
    // The view gets the length without padding, so a reader can tell the data from the filler.
    parts.json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes.size()}});
    // Keeps the buffer as long as the chunk. This overwrites whatever length stood there, so a
    // test that falsifies the length must do so after its last AddView().
    parts.json["buffers"][0]["byteLength"] = parts.binary.size();
    return static_cast<int>(parts.json["bufferViews"].size()) - 1;
}

// The accessor has no offset of its own and starts where its view starts. Nothing checks that
// count elements fit, which leaves tests free to ask for too many.
int AddAccessor(GlbParts& parts, int view, int componentType, std::string_view type, std::size_t count) {
    parts.json["accessors"].push_back(
        {{"bufferView", view}, {"componentType", componentType}, {"type", type}, {"count", count}});
    return static_cast<int>(parts.json["accessors"].size()) - 1;
}

std::string Picture(int width, int height) { return EncodePng(Texture(width, height, {0.2f, 0.6f, 0.9f, 1.0f})); }

/// One node, "Body", that draws a triangle facing up, in a material that shows a 4 × 4 picture held in the file.
GlbParts TriangleModel() {
    // In these lists, braces around name-value pairs make an object and one more pair makes an
    // array of it. The zero buffer length holds only until the first AddView().
    GlbParts parts{.json = {{"asset", {{"version", "2.0"}}},
                            {"scenes", {{{"nodes", {0}}}}},
                            {"nodes", {{{"name", "Body"}, {"mesh", 0}}}},
                            {"buffers", {{{"byteLength", 0}}}}}};
    // From the first corner the edges are (0, 0, 1) and (1, 0, 0); their cross product is (0, 1,
    // 0), so the face looks up.
    constexpr float Corners[] = {0, 0, 0, 0, 0, 1, 1, 0, 0};
    constexpr std::uint16_t Indices[] = {0, 1, 2};
    // The order of these calls fixes the numbers the tests rely on: view and accessor 0 are the
    // positions, view and accessor 1 the indices, and view 2 the picture.
    const int positions =
        AddAccessor(parts, AddView(parts, {reinterpret_cast<const char*>(Corners), sizeof Corners}), 5126, "VEC3", 3);
    const int indices =
        AddAccessor(parts, AddView(parts, {reinterpret_cast<const char*>(Indices), sizeof Indices}), 5123, "SCALAR", 3);
    parts.json["meshes"] = {
        {{"name", "Body"},
         {"primitives", {{{"attributes", {{"POSITION", positions}}}, {"indices", indices}, {"material", 0}}}}}};
    parts.json["images"] = {
        {{"name", "Livery"}, {"bufferView", AddView(parts, Picture(4, 4))}, {"mimeType", "image/png"}}};
    parts.json["textures"] = {{{"source", 0}}};
    parts.json["materials"] = {{{"name", "Paint"}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
    return parts;
}

/// What reading the file with that budget throws; empty when it is read.
std::string FaultOf(const std::string& file, const ModelBudget& budget) {
    // Only std::runtime_error counts as a refusal; an exception of another kind escapes and fails
    // the test that called.
    try {
        ReadGlb(file, "Model", budget);
        return "";
    } catch (const std::runtime_error& fault) {
        return fault.what();
    }
}

class Models : public EngineTest {
protected:
    /// Loads the triangle model, changed, from the resource "Test/<name>.glb", with the log cleared before.
    std::shared_ptr<const ObjectTemplate> LoadChanged(std::string_view name,
                                                      const std::function<void(GlbParts&)>& change) {
        GlbParts parts = TriangleModel();
        // The change sees the finished model, so the indices and lengths it edits are final.
        change(parts);
        // Cleared on every call, so that a loop over cases can expect exactly one line from each
        // load.
        ClearLog();
        WriteResource(Format("Test/{}.glb", name), parts.Encode());
        return LoadTemplate(Format("Test/{}", name));
    }
};

TEST_F(Models, ChunksBuffersAndViewsThatClaimMoreThanTheFileHoldsGiveNullAndOneErrorLine) {
    constexpr std::size_t Gibibyte = std::size_t{1} << 30;
    // The explicit reference type matters: a deduced one would return a copy, and the damage would
    // be lost.
    const auto picture = [](GlbParts& parts) -> Json& { return parts.json["bufferViews"][2]; };
    // Each case breaks one rule and leaves the others kept, so that the expected fault is the one
    // found. A count of 4 positions needs 48 bytes of a 36-byte view, whereas three VEC2 need only
    // 24 and so fail by type, not by length.
    const struct {
        std::string_view file;
        std::function<void(GlbParts&)> damage;
        std::string_view fault;
    } cases[] = {
        {"empty_buffer", [](GlbParts& parts) { parts.json["buffers"][0]["byteLength"] = 0; }, "buffer 0 has no length"},
        {"second_empty_buffer",
         [](GlbParts& parts) {
             parts.json["buffers"].push_back({{"byteLength", 0}});
         },
         "buffer 1 has no length"},
        {"second_buffer_in_the_chunk",
         [](GlbParts& parts) {
             parts.json["buffers"].push_back({{"byteLength", 8}});
         },
         "buffer 1 has no uri, which only the first may leave out"},
        {"buffer_in_another_file", [](GlbParts& parts) { parts.json["buffers"][0]["uri"] = "body.bin"; },
         "buffer 0 lies in another file"},
        {"picture_far_beyond", [&](GlbParts& parts) { picture(parts)["byteOffset"] = std::size_t{1} << 40; },
         "buffer view 2 does not lie within a buffer"},
        {"picture_of_3_gib", [&](GlbParts& parts) { picture(parts)["byteLength"] = 3 * Gibibyte; },
         "buffer view 2 does not lie within a buffer"},
        {"picture_4_kb_too_long",
         [&](GlbParts& parts) { picture(parts)["byteLength"] = picture(parts)["byteLength"].get<int>() + 4096; },
         "buffer view 2 does not lie within a buffer"},
        {"accessor_beyond_its_view", [](GlbParts& parts) { parts.json["accessors"][0]["count"] = 4; },
         "an accessor is too long"},
        {"flat_positions", [](GlbParts& parts) { parts.json["accessors"][0]["type"] = "VEC2"; },
         "a primitive's positions or normals are not three floats each"},
        {"fractional_indices",
         [](GlbParts& parts) {
             // One float takes 4 of the view's 6 bytes. With the count left at 3 it would need 12,
             // and the accessor would be too long before its type mattered.
             parts.json["accessors"][1].update({{"componentType", 5126}, {"count", 1}});
         },
         "a primitive's indices are not whole numbers"},
        {"colours_beyond_the_positions",
         [](GlbParts& parts) {
             // The megabyte of colours is really in the file, so the accessor fits its view; what
             // is wrong is 1,048,576 colours beside 3 positions.
             parts.json["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] =
                 AddAccessor(parts, AddView(parts, std::string(1 << 20, '\x7F')), 5121, "SCALAR", 1 << 20);
         },
         "a primitive's attributes differ in length"},
        {"chunk_beyond_the_file",
         [](GlbParts& parts) { parts.claimedBinaryLength = static_cast<std::uint32_t>(parts.binary.size() + 8); },
         "a chunk claims more bytes than the file holds"},
        {"header_beyond_the_file", [](GlbParts& parts) { parts.claimedFileLength = 1 << 20; },
         "its header claims more bytes than the file holds"},
    };
    for (const auto& [file, damage, fault] : cases) {
        SCOPED_TRACE(file);
        EXPECT_EQ(LoadChanged(file, damage), nullptr);
        EXPECT_THAT(Errors(), ElementsAre(AllOf(StartsWith(Format("[ASSETS] Test/{}.glb is not usable", file)),
                                                HasSubstr(std::string(fault)))));
    }
    GlbParts cut = TriangleModel();
    // Without a binary chunk the file ends after the JSON, and the three bytes added next are
    // fewer than the eight of a chunk header.
    cut.binary.clear();
    std::string file = cut.Encode() + "BIN";
    // The file's length stands at byte 8. It is rewritten to take in the added bytes, so that the
    // header agrees with the file and only the cut chunk is at fault.
    std::memcpy(&file[8], Word(static_cast<std::uint32_t>(file.size())).data(), 4);
    EXPECT_THAT(FaultOf(file, {}), HasSubstr("it ends inside the header of a chunk"));
    // The unchanged model reads without fault, which shows that the refusals above come from the
    // damage.
    EXPECT_EQ(FaultOf(TriangleModel().Encode(), {}), "");
}

TEST_F(Models, WhatAModelDecodesAndDrawsIsCountedAtEveryUseAndHeldToItsBudget) {
    GlbParts sharedVertices = TriangleModel();
    GlbParts sharedIndices = TriangleModel();
    GlbParts manyNodes = TriangleModel();
    // Makes 24 meshes, each drawn by a node of its own, that share one accessor of 3 positions: 24
    // × 3 = 72 vertices, though the file stores three.
    for (int i = 1; i < 24; ++i) {
        sharedVertices.json["meshes"].push_back(sharedVertices.json["meshes"][0]);
        sharedVertices.json["nodes"][0]["children"].push_back(i);
        sharedVertices.json["nodes"].push_back({{"mesh", i}});
    }
    // 250 primitives of 3 indices each come to 750, all from the same six bytes.
    for (int i = 1; i < 250; ++i) {
        Json& primitives = sharedIndices.json["meshes"][0]["primitives"];
        primitives.push_back(primitives[0]);
    }
    // One mesh of one triangle, drawn by 3800 nodes, counts as 3800 triangles and as 3800 parts.
    for (int i = 1; i < 3800; ++i) {
        manyNodes.json["nodes"][0]["children"].push_back(i);
        manyNodes.json["nodes"].push_back({{"mesh", 0}});
    }
    GlbParts twoPictures = TriangleModel();
    twoPictures.json["images"].push_back({{"bufferView", AddView(twoPictures, Picture(4, 4))}});
    twoPictures.json["textures"].push_back({{"source", 1}});
    twoPictures.json["materials"].push_back({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 1}}}}}});
    twoPictures.json["meshes"][0]["primitives"].push_back(twoPictures.json["meshes"][0]["primitives"][0]);
    // The second primitive must use the second material, since a picture that nothing draws is not
    // read and would not count. Two pictures of 4 × 4 make 32 texels.
    twoPictures.json["meshes"][0]["primitives"][1]["material"] = 1;
    GlbParts deepPicture = TriangleModel();
    const std::string rows(4 * (1 + 4 * 8), '\0');  // four rows of a filter byte and four texels of 8 bytes
    // Four samples of 16 bits make 8 bytes a texel, twice the usual 4, and the budget counts such
    // a texel as two: 16 texels cost 32.
    deepPicture.json["images"][0]["bufferView"] =
        AddView(deepPicture, Png({{"IHDR", PngHeaderChunk(4, 4, 16, 6)}, {"IDAT", Stored(rows)}, {"IEND", ""}}));
    GlbParts onePictureManyMaterials = TriangleModel();
    // All 16 materials show texture 0, so the picture's 16 texels count once and a budget of 16 is
    // enough.
    for (int i = 1; i < 16; ++i) {
        onePictureManyMaterials.json["materials"].push_back(onePictureManyMaterials.json["materials"][0]);
        Json& primitives = onePictureManyMaterials.json["meshes"][0]["primitives"];
        primitives.push_back(primitives[0]);
        primitives.back()["material"] = i;
    }

    // Budgets come in pairs around the exact cost where both sides are tested: 71 vertices refuse
    // the model and 72 admit it, so the limit itself is allowed. The models are held by reference
    // and must outlive the table.
    const struct {
        std::string_view how;
        const GlbParts& model;
        ModelBudget budget;
        std::string_view fault;
    } cases[] = {
        {"24 meshes on one accessor", sharedVertices, {.vertices = 71}, "decode 72 vertices, more than the 71 allowed"},
        {"within it", sharedVertices, {.vertices = 72}, ""},
        {"250 primitives on one index accessor", sharedIndices, {.indices = 749}, "decode 750 indices"},
        {"3800 nodes that draw one mesh", manyNodes, {.triangles = 3799}, "draw 3800 triangles, more than the 3799"},
        {"parts", manyNodes, {.parts = 3799}, "draw 3800 parts, more than the 3799 allowed"},
        {"two pictures", twoPictures, {.texels = 31}, "pictures would decode to 32 texels, more than the 31 allowed"},
        {"one picture that 16 materials show", onePictureManyMaterials, {.texels = 16}, ""},
        {"a picture of 16 bits a sample", deepPicture, {.texels = 31}, "pictures would decode to 32 texels"},
        {"within it", deepPicture, {.texels = 32}, ""},
    };
    for (const auto& [how, model, budget, fault] : cases) {
        SCOPED_TRACE(how);
        const std::string found = FaultOf(model.Encode(), budget);
        // An empty fault needs its own branch, because every string contains the empty one and
        // HasSubstr would accept any failure.
        if (fault.empty()) {
            EXPECT_EQ(found, "");
        } else {
            EXPECT_THAT(found, HasSubstr(std::string(fault)));
        }
    }
}

TEST_F(Models, APictureIsDecodedOnceHoweverManyMaterialsShowItAndOnlyWhatTheSceneDrawsIsRead) {
    GlbParts parts = TriangleModel();
    for (int i = 1; i < 16; ++i) {
        parts.json["materials"].push_back(
            {{"name", Format("Paint{}", i)}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}});
        Json& primitives = parts.json["meshes"][0]["primitives"];
        primitives.push_back(primitives[0]);
        primitives.back()["material"] = i;
    }
    // Nothing draws these; were they read, the first would fail the model.
    parts.json["meshes"].push_back({{"name", "Spare"}, {"primitives", {{{"attributes", {{"POSITION", 9}}}}}}});
    parts.json["materials"].push_back({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 1}}}}}});
    // View 0 holds the triangle's corners, not a picture, so reading this image would leave a
    // warning in the log.
    parts.json["images"].push_back({{"bufferView", 0}});
    parts.json["textures"].push_back({{"source", 1}});
    WriteResource("Test/shared.glb", parts.Encode());

    const auto model = LoadTemplate("Test/shared");
    ASSERT_TRUE(model);
    // The file lists 17 materials; the last, which no primitive uses, is left out.
    ASSERT_EQ(model->materials.size(), 16u);
    const std::shared_ptr<const Texture> picture = model->materials[0]->MainTexture();
    // Without this check, sixteen null pictures would pass the comparison below.
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 4);
    // Compares pointers, not pixels: every material must hold the very same texture object.
    for (const auto& material : model->materials) EXPECT_EQ(material->MainTexture(), picture);
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(Models, APictureThatCannotBeShownSaysWhyAndLeavesItsMaterialPlain) {
    const auto inFile = [](std::string bytes) {
        // The bytes are captured by copy because the returned function runs later, when the
        // argument is gone. The image keeps its "image/png" type, so the reason given must come
        // from the bytes themselves.
        return [bytes](GlbParts& parts) { parts.json["images"][0]["bufferView"] = AddView(parts, bytes); };
    };
    const auto named = [](std::string_view uri) {
        return [uri = std::string(uri)](GlbParts& parts) {
            // An image names either a view or a uri, so the view has to go before the uri is set.
            parts.json["images"][0].erase("bufferView");
            parts.json["images"][0]["uri"] = uri;
        };
    };
    const struct {
        std::string_view file;
        std::function<void(GlbParts&)> change;
        std::string_view fault;
    } cases[] = {
        {"jpeg", inFile("\xFF\xD8\xFF\xE0\0\x10JFIF\0" + std::string(64, '\0')), "it is a JPEG picture"},
        {"ktx2", inFile("\xABKTX 20\xBB\r\n\x1A\n" + std::string(64, '\0')), "it is a KTX2 texture"},
        {"missing", named("Textures/Cars/NoSuchLivery.png"),
         "the game's resources have no picture at \"Textures/Cars/NoSuchLivery.png\""},
        {"absolute", named("/etc/hostname.png"), "the game's resources have no picture at \"/etc/hostname.png\""},
    };
    for (const auto& [file, change, fault] : cases) {
        SCOPED_TRACE(file);
        const auto model = LoadChanged(file, change);
        // Unlike a damaged buffer or accessor, a picture that cannot be shown does not cost the
        // model: it loads, and only the texture is null.
        ASSERT_TRUE(model);
        EXPECT_EQ(model->materials.at(0)->MainTexture(), nullptr);
        // Exactly one warning is expected, naming the picture by index and by the name "Livery",
        // which the changes leave in place.
        EXPECT_THAT(Warnings(), ElementsAre(AllOf(StartsWith(Format("[ASSETS] Test/{}.glb: its picture 0 \"Livery\" "
                                                                    "is not used: ",
                                                                    file)),
                                                  HasSubstr(std::string(fault)))));
        EXPECT_THAT(Errors(), IsEmpty());
    }
}

}  // namespace
}  // namespace Tervane
