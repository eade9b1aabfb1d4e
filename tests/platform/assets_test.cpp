/// Loading images, models and materials from the packaged resources.
#include "platform/assets/packaged_assets.h"
#include "platform/assets/resources.h"
#include "platform/core/text.h"
#include "platform/render/instantiate.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mipmaps.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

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

std::string Glb(std::string json) {
    constexpr float Corners[] = {0, 0, 0, 0, 0, 1, 1, 0, 0};
    const auto word = [](std::size_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        return std::string(reinterpret_cast<const char*>(&bits), 4);
    };
    json.resize((json.size() + 3) / 4 * 4, ' ');
    const std::string chunks = word(json.size()) + "JSON" + json + word(sizeof Corners) + std::string("BIN", 4) +
                               std::string(reinterpret_cast<const char*>(Corners), sizeof Corners);
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

std::string Repeated(std::string_view value, int count) {
    std::string text(value);
    for (int i = 1; i < count; ++i) text.append(",").append(value);
    return text;
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

using Assets = EngineTest;

TEST_F(Assets, APngKeepsItsPixelsAndWhichWayIsUp) {
    Texture picture(2, 3);
    picture.SetPixel(1, 0, {1, 0, 1, 1});
    WriteResource("Test/picture.png", EncodePng(picture));
    const auto loaded = LoadTexture("Test/picture");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(std::ranges::equal(loaded->Bytes(), picture.Bytes()));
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
    EXPECT_LT(distance(arm->World().TransformPoint(corner), Vec3(-3, 0, 1)), 1e-5f);
    EXPECT_LT(distance(Vec3(source->Parts().front().toRoot * Vec4(corner, 1)), Vec3(-3, 0, 1)), 1e-5f);
    EXPECT_EQ(renderer.mesh->normals[0], Axis::Up);
    EXPECT_EQ(renderer.mesh->farMesh->name, "Leaf_Far");
    EXPECT_EQ(renderer.mesh->midMesh->name, "Leaf_Mid");
    EXPECT_EQ(renderer.GetMaterial(), LoadMaterial("Materials/Rock"));
}

TEST_F(Assets, ADamagedFileGivesNullAndOneErrorLine) {
    const auto arm = [](std::string_view from, std::string_view to) { return Glb(ReplaceAll(ArmJson, from, to)); };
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
        const std::string path = Path(file).stem().string();
        for (int attempt = 0; attempt < 2; ++attempt) {
            DecodeTextureAhead(path);
            EXPECT_FALSE(LoadTexture(path) || LoadMaterial(path) || LoadTemplate(path)) << file;
        }
        EXPECT_THAT(Errors(), ElementsAre(HasSubstr(file)));
    }
}

TEST_F(Assets, EveryPackagedMaterialLoadsWithItsTextures) {
    const std::vector<std::string> paths = The<Resources>().List("Materials", ".json");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        const auto material = LoadMaterial(path);
        ASSERT_TRUE(material) << path;
        for (const char* map : {"_MainTex", "_DetailTex"}) {
            EXPECT_EQ(material->HasProperty(map), material->GetTexture(map) != nullptr) << path;
        }
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST(Mipmaps, EachLevelIsTheMeanOfTheOneAboveDownToOneTexel) {
    Texture picture(5, 2, Colors::Black);
    picture.SetPixel(3, 1, {0.8f, 0.4f, 0.0f});
    const MipLevel half = NextMipLevel({5, 2}, picture.Bytes());
    EXPECT_EQ(half.size, Int2(2, 1));
    EXPECT_THAT(half.bytes, ElementsAre(0, 0, 0, 255, 51, 26, 0, 255));
    EXPECT_THAT(NextMipLevel(half.size, half.bytes).bytes, ElementsAre(26, 13, 0, 255));
}

TEST(MaterialCopy, ChangesAloneAndOnlyInPropertiesItsShaderHas) {
    const Material original(Shader::Find(ShaderNames::BasicLit));
    Material copy = original;
    copy.SetMainColor(Colors::Black);
    copy.SetColor("_BaseColor", Colors::White);
    EXPECT_EQ(copy.GetColor("_Color"), Colors::Black);
    EXPECT_FALSE(copy.HasProperty("_BaseColor"));
    EXPECT_EQ(original.MainColor(), Colors::White);
}

}  // namespace
}  // namespace Tervane
