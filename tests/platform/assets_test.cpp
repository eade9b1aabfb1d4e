/// Loading images, models and materials from the packaged resources.
#include "platform/assets/packaged_assets.h"
#include "platform/assets/png_file.h"
#include "platform/assets/resources.h"
#include "platform/core/text.h"
#include "platform/render/instantiate.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mipmaps.h"
#include "support/engine_test.h"
#include "support/png_pieces.h"

#include <stb/stb_image.h>

namespace Tervane {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A root with one child, "Arm", which is turned about y and draws a triangle that faces up.
constexpr std::string_view ArmJson = R"({
    "asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Root", "children": [1]},
              {"name": "Arm", "mesh": 0, "translation": [2, 0, 1], "rotation": [0, 0.70710678, 0, 0.70710678]}],
    "meshes": [{"name": "Leaf", "primitives": [{"attributes": {"POSITION": 0}, "material": 0}]},
               {"name": "Leaf_Far", "primitives": [{"attributes": {"POSITION": 0}}]},
               {"name": "Leaf_Mid", "primitives": [{"attributes": {"POSITION": 0}}]}],
    "materials": [{"name": "Rock"}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
    "bufferViews": [{"buffer": 0, "byteLength": 36}], "buffers": [{"byteLength": 36}]})";

// Packs the JSON and one triangle into a binary glTF file: a 12-byte header with the magic,
// version 2 and the total length, then a JSON chunk and a BIN chunk, each led by its length and
// type. The nine floats take 36 bytes, which is what ArmJson declares for its buffer.
std::string Glb(std::string json) {
    constexpr float Corners[] = {0, 0, 0, 0, 0, 1, 1, 0, 0};
    const auto word = [](std::size_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        return std::string(reinterpret_cast<const char*>(&bits), 4);
    };
    // Chunks must end on a multiple of four bytes, and JSON is padded with spaces so that it still
    // parses: 101 characters grow to 104, while 104 stay as they are.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    // The type of the binary chunk is four bytes long, so the literal's closing zero is taken
    // along by the explicit length.
    const std::string chunks = word(json.size()) + "JSON" + json + word(sizeof Corners) + std::string("BIN", 4) +
                               std::string(reinterpret_cast<const char*>(Corners), sizeof Corners);
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

// The value stands in the text at least once, even for a count of 0. Three times "{}" gives
// "{},{},{}", ready to go between brackets.
std::string Repeated(std::string_view value, int count) {
    std::string text(value);
    for (int i = 1; i < count; ++i) text.append(",").append(value);
    return text;
}

// A depth of 2 gives "[[]]", which is valid JSON however deep it goes.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

using Assets = EngineTest;

TEST_F(Assets, APngKeepsItsPixelsAndWhichWayIsUp) {
    Texture picture(2, 3);
    // The marked texel sits in a corner, so a picture mirrored or turned upside down on its way
    // back would differ in its bytes.
    picture.SetPixel(1, 0, {1, 0, 1, 1});
    WriteResource("Test/picture.png", EncodePng(picture));
    const auto loaded = LoadTexture("Test/picture");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(std::ranges::equal(loaded->Bytes(), picture.Bytes()));
    // Compares pointers, not texels: a second load must hand out the texture that is already
    // there.
    EXPECT_EQ(LoadTexture("Test/picture"), loaded);
}

TEST_F(Assets, ATemplateIsMirroredIntoOurSpaceWithItsNamesAndMaterials) {
    WriteResource("Test/arm.glb", Glb(std::string(ArmJson)));
    const auto source = LoadTemplate("Test/arm");
    ASSERT_TRUE(source);
    const SceneObject* arm = Instantiate(*source).FindChild("Arm");
    ASSERT_TRUE(arm);
    const MeshRenderer& renderer = *arm->GetComponent<MeshRenderer>();

    // The file puts the corner (0, 0, 1) at (3, 0, 1).
    const Vec3 corner = renderer.mesh->positions[1];
    // The file turns (0, 0, 1) by 90° about y into (1, 0, 0) and moves it by (2, 0, 1) to (3, 0,
    // 1). Loading negates x, hence -3. The next line checks that the template's own matrix for the
    // part leads to the same point as the instantiated objects do.
    EXPECT_LT(distance(arm->World().TransformPoint(corner), Vec3(-3, 0, 1)), 1e-5f);
    EXPECT_LT(distance(Vec3(source->Parts().front().toRoot * Vec4(corner, 1)), Vec3(-3, 0, 1)), 1e-5f);
    // The file has no normals, so the loader works them out from the corners. Mirroring alone
    // would reverse the winding and turn the triangle's face down.
    EXPECT_EQ(renderer.mesh->normals[0], Axis::Up);
    // No node refers to Leaf_Far or Leaf_Mid. They are tied to Leaf by their names alone, as its
    // coarser versions.
    EXPECT_EQ(renderer.mesh->farMesh->name, "Leaf_Far");
    EXPECT_EQ(renderer.mesh->midMesh->name, "Leaf_Mid");
    // The material's name in the model leads to the packaged material of that name, and both ways
    // of asking give the same object.
    EXPECT_EQ(renderer.GetMaterial(), LoadMaterial("Materials/Rock"));
}

TEST_F(Assets, ADamagedFileGivesNullAndOneErrorLine) {
    const auto arm = [](std::string_view from, std::string_view to) { return Glb(ReplaceAll(ArmJson, from, to)); };
    // Each model breaks one rule. A count of 4 needs 48 bytes where the view has 36, "children":
    // [0] makes Arm the parent of its own root, and material 7 points into a list of one. The last
    // two are well formed but nest too deep or hold too many materials.
    const std::pair<std::string, std::string> cases[] = {
        {"cut.png", EncodePng(Texture(8, 8)).substr(0, 40)},
        {"syntax.json", "{"},
        {"shader.json", R"({"shader": "Unknown"})"},
        {"empty.glb", ""},
        {"short.glb", Glb(std::string(ArmJson)).substr(0, 200)},
        {"overrun.glb", arm(R"("count": 3)", R"("count": 4)")},
        {"loop.glb", arm(R"("mesh": 0)", R"("children": [0])")},
        {"dangling.glb", arm(R"("material": 0)", R"("material": 7)")},
        {"nested.glb", arm(R"("name": "Root")", R"("name": "Root", "extras": )" + Nested(100))},
        {"crowded.glb", arm(R"([{"name": "Rock"}])", "[" + Repeated("{}", 5000) + "]")},
    };
    for (const auto& [file, content] : cases) {
        ClearLog();
        WriteResource(file, content);
        // Loaders take a path without its extension, so "cut.png" is asked for as "cut".
        const std::string path = Path(file).stem().string();
        // The second attempt must fail as quietly as it fails surely: a file found damaged once is
        // not reported again.
        for (int attempt = 0; attempt < 2; ++attempt) {
            DecodeTextureAhead(path);
            // While the loaders return null, the chain goes on, so all three are tried on the
            // name. Those that find no file of their own kind must add nothing to the log, as one
            // error line is expected in total.
            EXPECT_FALSE(LoadTexture(path) || LoadMaterial(path) || LoadTemplate(path)) << file;
        }
        EXPECT_THAT(Errors(), ElementsAre(HasSubstr(file)));
    }
}

TEST_F(Assets, EveryPackagedMaterialLoadsWithItsTextures) {
    const std::vector<std::string> paths = The<Resources>().List("Materials", ".json");
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        const auto material = LoadMaterial(path);
        ASSERT_TRUE(material) << path;
        for (const char* map : {"_MainTex", "_DetailTex"}) {
            // A material that has the property must also have its texture. A picture that failed
            // to load would leave the property set and the texture null.
            EXPECT_EQ(material->HasProperty(map), material->GetTexture(map) != nullptr) << path;
        }
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST(Mipmaps, EachLevelIsTheMeanOfTheOneAboveDownToOneTexel) {
    Texture picture(5, 2, Colors::Black);
    picture.SetPixel(3, 1, {0.8f, 0.4f, 0.0f});
    // Halving rounds down, so 5 × 2 becomes 2 × 1. The lit texel at x = 3 falls into the second
    // block of 2 × 2: 204 / 4 = 51 and 102 / 4 = 25.5, rounded up to 26. The fifth column does not
    // enter that mean.
    const MipLevel half = NextMipLevel({5, 2}, picture.Bytes());
    EXPECT_EQ(half.size, Int2(2, 1));
    EXPECT_THAT(half.bytes, ElementsAre(0, 0, 0, 255, 51, 26, 0, 255));
    // A side that is already 1 stays 1, so two texels are averaged here: 51 / 2 = 25.5 gives 26,
    // and 26 / 2 gives 13.
    EXPECT_THAT(NextMipLevel(half.size, half.bytes).bytes, ElementsAre(26, 13, 0, 255));
}

TEST(MaterialCopy, ChangesAloneAndOnlyInPropertiesItsShaderHas) {
    const Material original(Shader::Find(ShaderNames::BasicLit));
    Material copy = original;
    copy.SetMainColor(Colors::Black);
    // The shader has no "_BaseColor", so this call must change nothing, and must not add the
    // property either.
    copy.SetColor("_BaseColor", Colors::White);
    EXPECT_EQ(copy.GetColor("_Color"), Colors::Black);
    EXPECT_FALSE(copy.HasProperty("_BaseColor"));
    EXPECT_EQ(original.MainColor(), Colors::White);
}

/// The pixel data of a file that `EncodePng` wrote, which has one IDAT chunk.
std::string PixelDataOf(std::string_view file) {
    // A PNG chunk is its length, its type, its data and a checksum. The length therefore stands in
    // the four bytes before the type, most significant first, and the data starts four bytes after
    // the type begins.
    const std::size_t type = file.find("IDAT");
    std::uint32_t length = 0;
    for (const char byte : file.substr(type - 4, 4)) length = length << 8 | static_cast<std::uint8_t>(byte);
    return std::string(file.substr(type + 4, length));
}

TEST_F(Assets, APictureThatTheGameCannotReadIsRefusedWithItsReason) {
    // A 1024 × 1024 picture inflates to 4 MiB: 1024 rows of a filter byte and 4096 bytes of texels.
    const std::string flood = PixelDataOf(EncodePng(Texture(1024, 1024)));
    // One row of one RGBA texel: the filter byte 0, then four bytes of colour.
    const std::string oneTexel = Stored("\0\1\2\3\4"s);
    const std::string whole = EncodePng(Texture(8, 8));
    // The size is what ReadPngHeader still tells about a refused file. It is empty where the
    // header itself is missing or not valid.
    struct Case {
        std::string name;
        std::string file;
        std::string fault;
        std::optional<Int2> size;
    };
    // The sizes in the messages are height × (1 filter byte + a row's texels). A 1 × 1 picture
    // needs 1 + 4 = 5 bytes, 2 × 1 needs 1 + 8 = 9, and 8192 × 8192 at 16 bits a sample needs 8192
    // × 65537 = 536879104. Taking 20 bytes off "cut" removes the 12 of IEND and 8 of IDAT. ZZZZ
    // may not be skipped because its capital first letter marks a chunk as critical.
    const Case cases[] = {
        {"flood", Png({{"IHDR", PngHeaderChunk(1, 1, 8, 6)}, {"IDAT", flood}, {"IEND", ""}}),
         "its pixel data does not inflate to the 5 bytes that its 1 × 1 texels need", Int2(1, 1)},
        {"scant", Png({{"IHDR", PngHeaderChunk(2, 1, 8, 6)}, {"IDAT", oneTexel}, {"IEND", ""}}),
         "its pixel data does not inflate to the 9 bytes that its 2 × 1 texels need", Int2(2, 1)},
        {"hollow", Png({{"IHDR", PngHeaderChunk(8192, 8192, 16, 6)}, {"IDAT", oneTexel}, {"IEND", ""}}),
         "its pixel data does not inflate to the 536879104 bytes that its 8192 × 8192 texels need", Int2(8192, 8192)},
        {"photo", "\xFF\xD8\xFF\xE0\0\x10JFIF\0"s, "it is a JPEG picture, and only PNG pictures are read",
         std::nullopt},
        {"compressed", "\xABKTX 20\xBB\r\n\x1A\n" + std::string(68, '\0'),
         "it is a KTX2 texture, and only PNG pictures are read", std::nullopt},
        {"text", "a picture of a car", "it is not a PNG picture", std::nullopt},
        {"wide", Png({{"IHDR", PngHeaderChunk(16384, 64, 8, 0)}, {"IDAT", oneTexel}, {"IEND", ""}}),
         "it is 16384 × 64 texels, more than the 8192 × 8192 allowed", Int2(16384, 64)},
        {"cut", whole.substr(0, whole.size() - 20), "it is cut short within its IDAT chunk", Int2(8, 8)},
        {"depth", Png({{"IHDR", PngHeaderChunk(1, 1, 16, 3)}, {"IDAT", oneTexel}, {"IEND", ""}}),
         "it is damaged: PNG has no colour type 3 of 16 bits a sample", std::nullopt},
        {"unknown", Png({{"IHDR", PngHeaderChunk(1, 1, 8, 6)}, {"ZZZZ", ""}, {"IDAT", oneTexel}, {"IEND", ""}}),
         "it has a chunk, ZZZZ, that the game does not read and may not skip", Int2(1, 1)},
        {"unpainted", Png({{"IHDR", PngHeaderChunk(4, 1, 8, 3)}, {"IDAT", oneTexel}, {"IEND", ""}}),
         "it is damaged: no PLTE", Int2(4, 1)},
    };
    for (const Case& refused : cases) {
        const DecodedPng decoded = ReadPng(refused.file);
        EXPECT_FALSE(decoded.texture) << refused.name;
        EXPECT_EQ(decoded.fault, refused.fault) << refused.name;
        // The header is read on its own, so a fault in a later chunk does not hide the size.
        const std::optional<PngHeader> header = ReadPngHeader(refused.file);
        EXPECT_EQ(header ? std::optional(header->size) : std::nullopt, refused.size) << refused.name;

        ClearLog();
        // The same file goes through the resource loader, which must pass the reason on in one
        // error line with the path.
        WriteResource("Test/" + refused.name + ".png", refused.file);
        EXPECT_FALSE(LoadTexture("Test/" + refused.name));
        EXPECT_THAT(Errors(),
                    ElementsAre(HasSubstr(Format("Test/{}.png is not usable: {}", refused.name, refused.fault))));
    }
}

TEST(PngFiles, InterlacedPaletteAndPhoneFilesDecodeToTheirTexels) {
    // 9 × 9 texels reach every pass of the interlacing.
    constexpr int Side = 9;
    // Red tells the column and green the row, so a texel put in the wrong place shows. The largest
    // value, 20 × 8 = 160, still fits in a byte.
    const auto texel = [](int x, int y) { return std::string{char(20 * x), char(20 * y), 100}; };
    struct Pass {
        int x, y, stepX, stepY;
    };
    // The first texel and the steps of the seven passes. With 9 × 9 texels the first pass takes x
    // and y of 0 and 8, four texels, and the second takes x = 4 in the same two rows.
    constexpr Pass Adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::string passes;
    std::vector<std::uint8_t> interlaced;
    for (const Pass& pass : Adam7) {
        for (int y = pass.y; y < Side; y += pass.stepY) {
            // Each row of a pass starts with a filter byte, here 0 for none. A pass without
            // columns would have no rows and so no filter bytes.
            if (pass.x < Side) passes += '\0';
            for (int x = pass.x; x < Side; x += pass.stepX) passes += texel(x, y);
        }
    }
    // A texture keeps its bottom row first, while the file starts at the top, so the expected rows
    // run backwards. The file has no alpha, and 255 is filled in.
    for (int y = Side - 1; y >= 0; --y) {
        for (int x = 0; x < Side; ++x) {
            interlaced.insert(interlaced.end(), {std::uint8_t(20 * x), std::uint8_t(20 * y), 100, 255});
        }
    }

    // Indices of two bits: the top row 0 1 2, the bottom row 3 0 1. Index 1 is half transparent.
    const std::string palette = Png({{"IHDR", PngHeaderChunk(3, 2, 2, 3)},
                                     {"PLTE", "\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\xFF"s},
                                     {"tRNS", "\xFF\x80"},
                                     {"IDAT", Stored("\0\x18\0\xC4"s)},
                                     {"IEND", ""}});
    // 0x18 is 00 01 10 00 in bits, the indices 0 1 2 and padding; 0xC4 is 11 00 01 00, the indices
    // 3 0 1. The bottom row comes first here. The tRNS chunk covers two entries, so indices 2 and
    // 3 are opaque.
    const std::vector<std::uint8_t> paletteTexels = {255, 255, 255, 255, 255, 0,   0, 255, 0, 255, 0,   128,
                                                     255, 0,   0,   255, 0,   255, 0, 128, 0, 0,   255, 255};
    // A file made for phones, with a CgBI chunk first, has a deflate stream without the zlib header.
    const std::string phone = Png({{"CgBI", std::string(4, '\0')},
                                   {"IHDR", PngHeaderChunk(1, 1, 8, 6)},
                                   {"IDAT", Stored("\0\x10\x20\x30\x40"s, true)},
                                   {"IEND", ""}});

    // The phone file's texel is expected with its four bytes in the order in which they are
    // stored.
    const std::tuple<std::string_view, std::string, std::vector<std::uint8_t>> cases[] = {
        {"interlaced", Png({{"IHDR", PngHeaderChunk(Side, Side, 8, 2, 1)}, {"IDAT", Stored(passes)}, {"IEND", ""}}),
         interlaced},
        {"palette", palette, paletteTexels},
        {"phone", phone, {0x10, 0x20, 0x30, 0x40}},
    };
    for (const auto& [name, file, texels] : cases) {
        const DecodedPng decoded = ReadPng(file);
        ASSERT_TRUE(decoded.texture) << name << ": " << decoded.fault;
        EXPECT_TRUE(std::ranges::equal(decoded.texture->Bytes(), texels)) << name;
    }
}

TEST_F(Assets, EveryPackagedPictureDecodesAsTheDecoderAloneWouldDecodeIt) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(options.folders.resources)) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        const std::string file = ReadWhole(entry.path()).value();
        int width = 0;
        int height = 0;
        // Four channels are asked for whatever the file has, to match the game's textures. The
        // buffer belongs to the decoder and is given back through its own function.
        const std::unique_ptr<stbi_uc, void (*)(void*)> alone(
            stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), static_cast<int>(file.size()), &width,
                                  &height, nullptr, Texture::BytesPerPixel),
            stbi_image_free);
        ASSERT_TRUE(alone) << entry.path();

        const DecodedPng decoded = ReadPng(file);
        ASSERT_TRUE(decoded.texture) << entry.path() << ": " << decoded.fault;
        ASSERT_EQ(Int2(decoded.texture->Width(), decoded.texture->Height()), Int2(width, height)) << entry.path();
        EXPECT_EQ(ReadPngHeader(file).value().size, Int2(width, height)) << entry.path();
        const std::size_t stride = std::size_t(width) * Texture::BytesPerPixel;
        for (int y = 0; y < height; ++y) {
            const std::span<const std::uint8_t> row = decoded.texture->Bytes().subspan(y * stride, stride);
            // The decoder returns the top row first and the texture holds the bottom row first.
            // With a height of 3, row 0 is compared with the decoder's row 2.
            ASSERT_TRUE(std::ranges::equal(row, std::span(alone.get() + (height - 1 - y) * stride, stride)))
                << entry.path() << " row " << y;
        }
    }
    // Guards against a wrong folder, where the loop would find no pictures and pass.
    EXPECT_GT(pictures, 10);
}

}  // namespace
}  // namespace Tervane
