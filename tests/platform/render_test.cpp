/// What the renderer draws, judged from pictures taken off screen.
#include "platform/assets/packaged_assets.h"
#include "platform/assets/terrain.h"
#include "platform/core/noise.h"
#include "platform/gui/gui.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/environment.h"
#include "platform/render/instanced_drawing.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/post_processing.h"
#include "platform/render/primitives.h"
#include "platform/render/quality.h"
#include "platform/render/renderer.h"
#include "platform/render/terrain/terrain_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/wind_zone.h"
#include "platform/scene/scene_loader.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

using testing::IsEmpty;

constexpr Color Red{1, 0, 0};
constexpr Color Green{0, 1, 0};

// Makes a new material at each call, so changing one leaves the others as they are. Objects that
// are to share a draw must be given the same pointer.
std::shared_ptr<Material> Painted(std::string_view shader, Color color) {
    auto material = std::make_shared<Material>(Shader::Find(shader));
    material->SetMainColor(color);
    return material;
}

// The size is a scale on a cube of 1 m, and a negative component mirrors it.
MeshRenderer& Box(Vec3 position, Vec3 size, std::shared_ptr<Material> material) {
    SceneObject& box = CreateVisualPrimitive(PrimitiveType::Cube, "Box");
    box.SetLocal({position, NoRotation, size});
    box.GetComponent<MeshRenderer>()->SetMaterial(std::move(material));
    return *box.GetComponent<MeshRenderer>();
}

/// Level ground of `cells` × `cells` squares, 10 m each, with a corner at the origin.
std::shared_ptr<Mesh> Field(std::uint32_t cells) {
    auto mesh = std::make_shared<Mesh>();
    const std::uint32_t row = cells + 1;
    for (std::uint32_t i = 0; i < row * row; ++i) {
        mesh->positions.emplace_back(10 * (i % row), 0, 10 * (i / row));
        // The last vertex of a row and the whole last row start no square. With 3 cells there are
        // 16 vertices, but 9 squares and 18 triangles.
        if (i % row == cells || i / row == cells) continue;
        mesh->indices.insert(mesh->indices.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

/// Faceted land of `cells` × `cells` squares, 10 m each, from the origin north and east, rolling some 60 m up and down.
/// Its west is red and its east green, along a slanting line that crosses its chunks.
std::shared_ptr<Mesh> FacetedLand(int cells) {
    auto mesh = std::make_shared<Mesh>();
    // Height depends on the grid point alone, so neighbouring faces compute identical corners
    // although they share no vertices.
    const auto at = [](int x, int z) { return Vec3(10 * x, 60 * PerlinNoise(0.021f * x, 0.017f * z), 10 * z); };
    const auto addFace = [&](Vec3 a, Vec3 b, Vec3 c) {
        // The colour is chosen once for the whole face, from its middle, so the border follows
        // triangle edges without blending. With 300 cells it runs from x = 1800 in the south to x
        // = 600 in the north.
        const Vec3 middle = (a + b + c) / 3.0f;
        for (const Vec3& corner : {a, b, c}) {
            mesh->indices.push_back(mesh->VertexCount());
            mesh->positions.push_back(corner);
            mesh->normals.push_back(Normalized(cross(b - a, c - a)));
            mesh->colors.push_back(middle.x + 0.4f * middle.z < 10.0f * cells * 0.6f ? Red : Green);
        }
    };
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            addFace(at(x, z), at(x, z + 1), at(x + 1, z + 1));
            addFace(at(x, z), at(x + 1, z + 1), at(x + 1, z));
        }
    }
    mesh->RecalculateBounds();
    mesh->coarserAfar = true;
    return mesh;
}

// Compares the raw bytes and not the dimensions, so a single changed pixel makes two pictures
// differ.
bool Same(const Texture& a, const Texture& b) { return std::ranges::equal(a.Bytes(), b.Bytes()); }

/// A small screen, and a camera at the origin that looks north.
class Picture : public EngineTest {
protected:
    Picture() {
        // The size has to be in the options before Restart, and the camera is created after it, in
        // the scene that the test will draw.
        options.screenSize = {320, 180};
        Restart();
        StartGraphics();
        The<QualitySettings>().antiAliasing = 0;
        camera = &The<Scene>().CreateObject("Camera").AddComponent<Camera>();
    }
    // Every test of this fixture fails if it leaves errors in the log. One that provokes them has
    // to check them and call ClearLog before it ends.
    ~Picture() override { EXPECT_THAT(Errors(), IsEmpty()); }

    /// The colour on the screen where a point of the world appears.
    Color At(const Texture& screen, Vec3 point) const {
        // Projects the point to the range -1 to 1 and from there to pixels, counted from the lower
        // left. The point must be in front of the camera and in view, and the result is for the
        // fixture's camera even when another one is drawn.
        const Vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vec4(point, 1.0f);
        const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(options.screenSize);
        return screen.GetPixel(FloorToInt(pixel.x), FloorToInt(pixel.y));
    }
    // Takes a new picture at each call. To compare many points of one picture, capture it once and
    // use the other overload.
    Color At(Vec3 point) const { return At(*CaptureScreen(), point); }

    static FrameStats Cost() {
        // The capture comes first so that the statistics describe the scene as it is now.
        CaptureScreen();
        return The<Renderer>().LastFrame();
    }

    Camera* camera;
};

TEST_F(Picture, EastIsRightAndUpIsUpAndNearHidesFar) {
    Box({3, 2, 10}, Vec3(1), Painted(ShaderNames::Unlit, Red));
    Box({0, 0, 20}, {100, 100, 1}, Painted(ShaderNames::Unlit, Green));
    const auto screen = CaptureScreen();
    // The pixels are written out instead of found with At, which uses the camera's own matrices
    // and could hide a flip in them. An offset of 47 by 31 is the box's 3 to 2, and its mirror
    // images must show the wall.
    EXPECT_GT(screen->GetPixel(160 + 47, 90 + 31).r, 0.8f);
    EXPECT_GT(screen->GetPixel(160 - 47, 90 + 31).g, 0.8f);
    EXPECT_GT(screen->GetPixel(160 + 47, 90 - 31).g, 0.8f);
}

TEST_F(Picture, TheWindowShowsWhatACaptureShowsWhetherDrawnStraightOrCopied) {
    const auto window = [] {
        The<Renderer>().DrawFrame();
        return The<Renderer>().ReadWindow();
    };
    // Nearer first: without a depth buffer, the wall would be drawn over the box.
    Box({0, 0, 5}, Vec3(1), Painted(ShaderNames::Unlit, Red));
    Box({0, 0, 20}, {100, 100, 1}, Painted(ShaderNames::Unlit, Green));
    const auto straight = window();
    EXPECT_TRUE(Same(*straight, *CaptureScreen()));
    EXPECT_GT(At(*straight, {0, 0, 5}).r, 0.8f);

    // The scene is now drawn at half the window's size, so it has to be enlarged on its way there.
    The<Display>().SetResolution({160, 90});
    const auto copied = window();
    EXPECT_TRUE(Same(*copied, *CaptureScreen()));
    EXPECT_GT(At(*copied, {0, 0, 5}).r, 0.8f);
    EXPECT_GT(At(*copied, {3, 0, 20}).g, 0.8f);
}

TEST_F(Picture, OnlyOutsidesAreDrawnEvenWhenMirrored) {
    for (const Vec3 size : {Vec3(4), Vec3(-4, 4, 4)}) {
        // The camera is inside the box, so it faces the back of the wall at z = 2. A negative x
        // scale reverses the winding of the triangles, and culling has to allow for that.
        MeshRenderer& room = Box(Vec3(0), size, Painted(ShaderNames::Unlit, Red));
        EXPECT_LT(At({0, 0, 2}).r, 0.2f);
        // With culling off, the same wall shows from inside, which proves that it was there to be
        // seen.
        room.GetMaterial()->SetInt("_Cull", 0);
        EXPECT_GT(At({0, 0, 2}).r, 0.8f);
        // Otherwise this room would still be drawn around the next one.
        room.SetEnabled(false);
    }
}

TEST_F(Picture, ShadowsFallAwayFromTheSunWithoutAcneOnEveryLevel) {
    // Far from the origin, floats are coarser, which shadow calculations have to bear.
    const Vec3 site{9000, 300, -7000};
    const auto white = Painted(ShaderNames::Lit, Colors::White);
    camera->Object().SetPose(site + Vec3(0, 6, 0), Euler(25, 0, 0));
    // The light falls eastward, 30 degrees below level, so a box 2 m high shades about 2 / tan(30)
    // = 3.5 m to its east. The spot 2 m east of the near box is in that shadow, and the one 2 m
    // west is in the sun.
    The<Scene>().CreateObject("Sun", {.rotation = Euler(30, 90, 0)}).AddComponent<Light>();
    Box(site - Axis::Up, {400, 2, 400}, white);
    Box(site + Vec3(0, 1, 10), {1, 2, 2}, white);
    Box(site + Vec3(0, 2, 50), {1, 4, 16}, white);

    QualitySettings& quality = The<QualitySettings>();
    for (int level = 0; level < std::ssize(quality.Levels()); ++level) {
        SCOPED_TRACE(level);
        quality.SelectLevel(level);
        const auto screen = CaptureScreen();
        const float sunlit = At(*screen, site + Vec3(-2, 0, 10)).g;
        // Shade is judged against a sunlit spot of the same picture, since brightness may differ
        // between levels.
        const auto shaded = [&](Vec3 spot) { return At(*screen, site + spot).g < sunlit - 0.15f; };
        EXPECT_EQ(shaded({2, 0, 10}), quality.shadows != ShadowQuality::Off);
        // The far box is some 50 m away, so its shadow appears only on levels whose shadows reach
        // that far.
        EXPECT_EQ(shaded({4, 0, 50}), quality.shadowDistance > 60.0f);
        // Nothing stands over this strip, so any darker spot on it would be the ground shading
        // itself.
        for (float z = 6; z < 80; z += 0.37f) ASSERT_NEAR(At(*screen, site + Vec3(-5, 0, z)).g, sunlit, 0.01f) << z;
    }
}

TEST_F(Picture, FogThickensWithDistanceAndEndsWithItsScene) {
    // Black adds no light of its own, so the red that is seen is the fog's share.
    const auto black = Painted(ShaderNames::Unlit, Colors::Black);
    Box({-2, 0, 10}, Vec3(1), black);
    Box({20, 0, 100}, Vec3(10), black);
    The<Environment>().fog = {true, Red, 0.01f};
    EXPECT_LT(At({-2, 0, 10}).r, 0.15f);
    EXPECT_GT(At({20, 0, 100}).r, 0.55f);

    The<SceneLoader>().Define("Next", {[] {}});
    The<SceneLoader>().Load("Next");
    // The new scene replaces the old one in this frame, and the fog setting has to go with it.
    RunFrames();
    EXPECT_FALSE(The<Environment>().fog.enabled);
}

TEST_F(Picture, TheSkyHonoursEachOfItsProperties) {
    const auto sky = The<Environment>().skyMaterial = LoadMaterial("Materials/RealisticSky");
    // The sun stands in the camera's view, to the right, so properties that shape it can show. The
    // loop later moves it to the left.
    sky->SetVector("_SunDir", {0.3f, 0.3f, 1, 0});
    auto before = CaptureScreen();
    for (const ShaderProperty& property : sky->GetShader()->properties) {
        // The loop does not look at the property's type, so it tries a value of each kind.
        sky->SetColor(property.name, Green);
        sky->SetFloat(property.name, 0.9f);
        sky->SetVector(property.name, {-0.3f, 0.3f, 1, 0});
        sky->SetTexture(property.name, nullptr);
        const auto after = CaptureScreen();
        EXPECT_FALSE(Same(*before, *after)) << property.name;
        // Each picture becomes the base for the next, so every comparison shows the effect of one
        // property, on top of the changes before it.
        before = after;
    }
}

TEST_F(Picture, TheNewestCameraIsShownAndOnlyItsSwitchAppliesTheGrade) {
    // The box is behind the first camera, so red can be seen by the rear one alone.
    Box({0, 0, -5}, Vec3(20, 20, 1), Painted(ShaderNames::Unlit, Red));
    Camera& rear = The<Scene>().CreateObject("Rear", {.rotation = Euler(0, 180, 0)}).AddComponent<Camera>();
    rear.Object().AddComponent<PostProcessVolume>().sharedProfile =
        std::make_shared<PostProcessProfile>(PostProcessProfile{.saturation = 0.0f});
    // A point straight ahead of the first camera gives the middle of the screen, whichever camera
    // is drawn. The grade removes all colour, so strong red means that it is not applied yet.
    EXPECT_GT(At({0, 0, 1}).r, At({0, 0, 1}).g + 0.7f);
    rear.postProcessing = true;
    EXPECT_NEAR(At({0, 0, 1}).r, At({0, 0, 1}).g, 0.01f);
    rear.SetEnabled(false);
    // With the rear camera off, the first one is shown again, and it sees no red.
    EXPECT_LT(At({0, 0, 1}).r, 0.2f);
    camera->SetEnabled(false);
    // With no camera left, nothing is drawn.
    EXPECT_EQ(Cost().drawCalls, 0);
}

TEST_F(Picture, CopiesShareADrawAndWhatIsOutOfSightCostsNothingUntilItMoves) {
    const auto material = Painted(ShaderNames::Unlit, Red);
    // The cubes share one mesh and one material, so a single draw call covers all 50, with 12
    // triangles each.
    for (int i = 0; i < 50; ++i) Box({i * 0.1f, 0, 20}, Vec3(1), material);
    MeshRenderer& behind = Box({0, 0, -900}, Vec3(1), material);
    EXPECT_EQ(Cost().drawCalls, 1);
    EXPECT_EQ(Cost().triangles, 50 * 12);
    // The bounds used for culling have to follow the move, or the box would stay hidden and the
    // count would remain 600.
    behind.Object().SetPosition({0, 3, 20});
    EXPECT_EQ(Cost().triangles, 51 * 12);
}

TEST_F(Picture, ABigMeshIsCulledInChunksWithoutHoles) {
    AddMeshRenderer(The<Scene>().CreateObject("Field"), Field(300), Painted(ShaderNames::Unlit, Red));
    camera->Object().SetPose({1500, 300, 1500}, Euler(90, 0, 0));
    const auto screen = CaptureScreen();
    // Seen from straight above, the field covers the whole screen, so a pixel that is not red is a
    // gap between chunks.
    for (int i = 0; i < 320 * 180; ++i) ASSERT_GT(screen->GetPixel(i % 320, i / 320).r, 0.8f);
    // The whole field has 180,000 triangles, and this view may draw fewer than 18,000.
    EXPECT_LT(Cost().triangles, 2 * 300 * 300 / 10);
}

TEST_F(Picture, FarLandHasFewerTrianglesButNoCracksAndTheSameColours) {
    AddMeshRenderer(The<Scene>().CreateObject("Land"), FacetedLand(300), Painted(ShaderNames::Unlit, Colors::White));
    // Two limits end the view, and both have to let the far land through.
    camera->farClipPlane = The<QualitySettings>().viewDistance = 5000.0f;
    // Land from 40 m ahead to beyond a kilometre fills the screen.
    camera->Object().SetPose({1500, 120, 200}, Euler(36, 0, 0));

    // A high bias keeps the detail out to greater distances, which gives the picture to compare
    // with. A bias of 1 then has to save over a quarter of the triangles.
    The<QualitySettings>().lodBias = 100.0f;
    const auto fine = CaptureScreen();
    const int fineTriangles = Cost().triangles;
    The<QualitySettings>().lodBias = 1.0f;
    const auto coarse = CaptureScreen();
    EXPECT_LT(Cost().triangles, fineTriangles * 3 / 4);

    int otherColour = 0;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Color seen = coarse->GetPixel(x, y), before = fine->GetPixel(x, y);
            // The land is pure red or pure green, so a pixel where neither is bright shows what
            // lies behind it.
            ASSERT_GT(std::max(seen.r, seen.g), 0.8f) << "a crack at " << x << ", " << y;
            otherColour += (seen.r > seen.g) != (before.r > before.g);
        }
    }
    // Fewer than 576 pixels, or 1%, may change sides, since coarser triangles move the border a
    // little.
    EXPECT_LT(otherColour, 320 * 180 / 100);
}

TEST_F(Picture, InstancesGetCoarserThenVanishAndLastOneFrame) {
    const auto mesh = Field(3);
    // The three meshes have 18, 8 and 2 triangles, so the count alone tells which one was drawn.
    mesh->midMesh = Field(2);
    mesh->farMesh = Field(1);
    // The camera sees beyond the farthest case, so at 9000 m it is the instance's own limit that
    // hides it.
    camera->farClipPlane = The<QualitySettings>().viewDistance = 20000.0f;
    const struct {
        float distance, lodBias;
        int triangles;
    } cases[] = {{100, 1, 18}, {350, 1, 8}, {600, 1, 2}, {600, 4, 18}, {9000, 1, 0}};
    for (const auto& [distance, lodBias, triangles] : cases) {
        The<QualitySettings>().lodBias = lodBias;
        const Mat4 matrix = Transform{{0, -5, distance}}.Matrix();
        // The span refers to one local matrix.
        DrawMeshInstanced(mesh, 0, Painted(ShaderNames::Unlit, Red), {&matrix, 1}, false, false);
        EXPECT_EQ(Cost().triangles, triangles) << distance;
        // An instance is drawn for the frame it was asked for. After the next one it is gone
        // unless it is asked for again.
        RunFrames();
        EXPECT_EQ(Cost().triangles, 0);
    }
}

TEST_F(Picture, ChangedAssetsAreUploadedAgainAndDroppedOnesAreFreed) {
    auto texture = std::make_shared<Texture>(2, 2, Red);
    MeshRenderer& box = Box({0, 0, 3}, Vec3(1), Painted(ShaderNames::Unlit, Colors::White));
    box.GetMaterial()->SetMainTexture(texture);
    // The box gets its own copy, because the vertices are moved below and the original may be
    // shared by other cubes.
    box.mesh = std::make_shared<Mesh>(*box.mesh);
    EXPECT_GT(At({0, 0, 3}).r, 0.8f);
    const int objects = Renderer::DeviceObjectCount();

    texture->SetPixels(std::vector(4, Green));
    for (Vec3& position : box.mesh->positions) position.x += 2.0f;
    // Without new bounds, culling would go by the place where the vertices used to be.
    box.mesh->RecalculateBounds();
    EXPECT_GT(At({2, 0, 3}).g, 0.8f);
    // A second upload has to reuse or replace the device objects; a higher count would be a leak.
    EXPECT_EQ(Renderer::DeviceObjectCount(), objects);

    // The box's material still holds the texture, so it goes when the box does. The three objects
    // freed are the texture and the mesh's two buffers.
    texture = nullptr;
    box.Object().Destroy();
    RunFrames();
    CaptureScreen();
    EXPECT_EQ(Renderer::DeviceObjectCount(), objects - 3);
}

TEST_F(Picture, ALargeMeshTakesOverTheBuffersOfOneThatIsGoneAndUnclaimedOnesAreFreedLater) {
    // Draws without running the scene's frames, so only the renderer's own count of frames moves
    // on.
    const auto drawFrames = [](int count) {
        for (int frame = 0; frame < count; ++frame) The<Renderer>().DrawFrame();
    };
    // Each of its two buffers holds more than a megabyte.
    const auto addLand = [](float east) {
        MeshRenderer& land =
            AddMeshRenderer(The<Scene>().CreateObject("Land"), Field(210), Painted(ShaderNames::Unlit, Red));
        // The vertices move before the first draw. Both lands have equally many, so the second
        // fits the buffers of the first.
        for (Vec3& position : land.mesh->positions) position.x += east;
        land.mesh->RecalculateBounds();
        return &land;
    };
    MeshRenderer* land = addLand(0.0f);
    camera->Object().SetPose({1050, 500, 1050}, Euler(90, 0, 0));
    EXPECT_GT(At({1050, 0, 1050}).r, 0.8f);
    const int withLand = Renderer::DeviceObjectCount();

    land->Object().Destroy();
    // Destroy takes effect when a frame runs, and that releases the mesh.
    RunFrames();
    drawFrames(3);
    EXPECT_EQ(Renderer::DeviceObjectCount(), withLand) << "kept";
    land = addLand(3000.0f);
    // The camera still looks at the old place. Red here would mean that the buffers were drawn
    // before the new land was written to them.
    EXPECT_LT(At({1050, 0, 1050}).r, 0.2f) << "the old land is not drawn from the buffers it left";
    camera->Object().SetPosition({4050, 500, 1050});
    EXPECT_GT(At({4050, 0, 1050}).r, 0.8f);
    EXPECT_EQ(Renderer::DeviceObjectCount(), withLand) << "taken over";

    land->Object().Destroy();
    RunFrames();
    drawFrames(Renderer::SpareBufferFrames / 2);
    EXPECT_EQ(Renderer::DeviceObjectCount(), withLand) << "kept for a while";
    // Together with the frames above, this makes at least SpareBufferFrames, after which both
    // buffers are freed.
    drawFrames(Renderer::SpareBufferFrames / 2 + 1);
    EXPECT_EQ(Renderer::DeviceObjectCount(), withLand - 2);
}

TEST_F(Picture, TheGuiStaysSharpOverAPictureOfLowerResolution) {
    struct Hairline : Component {
        void OnGui() override { The<Gui>().Fill({11, 0, 1, 20}, Green); }
    };
    camera->Object().AddComponent<Hairline>();
    Box({0, 0, 3}, Vec3(1), Painted(ShaderNames::Unlit, Red));
    RunFrames();
    const auto full = CaptureScreen();
    // One pixel of the scene now covers 4 by 4 on the screen. A line drawn at that resolution
    // would spread over its neighbours.
    The<Display>().SetResolution({80, 45});
    const auto reduced = CaptureScreen();

    EXPECT_FALSE(Same(*full, *reduced));
    EXPECT_GT(At(*reduced, {0, 0, 3}).r, 0.8f);
    // GUI rows count from the top and picture rows from the bottom, so row 170 is about 10 below
    // the top, within the line's 20.
    EXPECT_EQ(reduced->GetPixel(11, 170), Green);
    EXPECT_LT(reduced->GetPixel(12, 170).g, 0.2f);
}

TEST_F(Picture, BothKindsOfAntiAliasingSoftenAnEdge) {
    // Tilted by 10 degrees, the edges cut through pixels instead of running along them.
    Box({0, 0, 3}, Vec3(1), Painted(ShaderNames::Unlit, Red)).Object().SetRotation(Euler(0, 0, 10));
    const auto partlyCovered = [] {
        const auto screen = CaptureScreen();
        int count = 0;
        // Counts reds between 0.17 and 0.77, which belong neither to the full box nor to the
        // background.
        for (int i = 0; i < 320 * 180; ++i) count += std::abs(screen->GetPixel(i % 320, i / 320).r - 0.47f) < 0.3f;
        return count;
    };
    for (const bool multisample : {false, true}) {
        // Turning multisampling off makes the renderer use its other method, so both are tested on
        // one machine.
        The<Renderer>().canMultisample = multisample;
        The<QualitySettings>().antiAliasing = 0;
        EXPECT_EQ(partlyCovered(), 0);
        The<QualitySettings>().antiAliasing = 4;
        EXPECT_GT(partlyCovered(), 80);
    }
}

TEST_F(Picture, ConifersSwayOnlyInAWind) {
    Box({0, 0, 12}, {1, 12, 1}, LoadMaterial("Materials/Conifer"));
    const auto moves = [this] {
        const auto before = CaptureScreen();
        Run(1s);
        return !Same(*before, *CaptureScreen());
    };
    SceneObject& wind = The<Scene>().CreateObject("Wind", {.rotation = Euler(0, 90, 0)});
    wind.AddComponent<WindZone>();
    // A wind zone alone must leave the trees still. This is checked before TreeWind is added,
    // which sets them moving.
    EXPECT_FALSE(moves());
    wind.AddComponent<TreeWind>();
    EXPECT_TRUE(moves());
}

TEST_F(Picture, TextInTheSceneReadsTheRightWayRound) {
    TextMesh& text = The<Scene>().CreateObject("Text", {{0, 0, 2}}).AddComponent<TextMesh>();
    text.characterSize = 0.4f;
    text.color = Green;
    text.bold = true;
    // Both letters have their stem on the left, so mirrored text fails the first two checks. The
    // foot at the lower right is inked for "L" alone, so text upside down fails the third.
    for (const auto& [letter, footIsInked] : {std::pair("L", true), std::pair("Г", false)}) {
        text.text = letter;
        RunFrames();
        EXPECT_GT(At({-0.26f, 0, 2}).g, 0.8f);
        EXPECT_LT(At({0.26f, 0, 2}).g, 0.2f);
        EXPECT_EQ(At({0.26f, -0.57f, 2}).g > 0.8f, footIsInked);
    }
}

TEST_F(Picture, ParticlesLeaveTheirConeStayInTheWorldAndDie) {
    ParticleSystem& dust = The<Scene>().CreateObject("Dust", {{0, 0, 8}}).AddComponent<ParticleSystem>();
    dust.material = Painted(ShaderNames::Particles, Red);
    // The rotation turns the cone from north to east.
    dust.shape = {.angle = 20.0f, .radius = 0.1f, .rotation = {0, 90, 0}};
    dust.emissionRate = 41.0f;
    dust.maxParticles = 30;
    Run(0.5s);
    // 41 a second for 0.5 s make 20.5, and the half particle is still to come. By 0.9 s it would
    // be 36, but maxParticles holds it at 30.
    EXPECT_EQ(dust.Particles().size(), 20u);
    Run(0.4s);
    EXPECT_EQ(dust.Particles().size(), 30u);
    for (const auto& particle : dust.Particles()) EXPECT_LE(AngleBetween(particle.velocity, Axis::Right), 20.01f);

    dust.emissionRate = 0.0f;
    // The emitter leaves, but the particles already in the air must stay where they were.
    dust.Object().SetPosition({0, 0, -50});
    RunFrames();
    EXPECT_GT(At({0.5f, 0, 8}).r, 0.3f);
    Run(1s);
    EXPECT_THAT(dust.Particles(), IsEmpty());
}

TEST_F(Picture, ABrokenShaderIsReportedOnceAndDrawsNothing) {
    WriteResource("Shaders/surface.frag", "not a shader");
    Box({0, 0, 3}, Vec3(1), Painted(ShaderNames::Unlit, Red));
    // Two pictures are drawn, so an error repeated in each frame would appear twice.
    EXPECT_EQ(Cost().drawCalls + Cost().drawCalls, 0);
    EXPECT_THAT(Errors(), testing::ElementsAre(testing::HasSubstr("surface.frag")));
    ClearLog();
}

TEST_F(Picture, ACutOrEmptySharedPartIsReportedOnceByItsOwnName) {
    const std::string frame = ReadWhole(options.folders.resources / "Shaders/frame.glsl").value();
    // The text was read before the loop, so each round cuts the whole original. The typed zero
    // gives both list elements the same type.
    for (const std::size_t kept : {frame.size() / 2, std::size_t(0)}) {
        WriteResource("Shaders/frame.glsl", frame.substr(0, kept));
        Restart();
        Box({-1, 0, 3}, Vec3(1), Painted(ShaderNames::Unlit, Red));
        // Two different shaders use the shared part, yet one error must come out, naming that
        // part.
        Box({1, 0, 3}, Vec3(1), Painted(ShaderNames::Lit, Red));
        EXPECT_EQ(Cost().drawCalls, 0);
        EXPECT_THAT(Errors(), testing::ElementsAre(testing::HasSubstr("Shaders/frame.glsl does not compile"))) << kept;
        ClearLog();
    }
}

/// Rolling land, 1 km square with its corner at the origin, painted red in the west and green in the east. The number
/// of its cells is no power of two.
Terrain& RollingTerrain() {
    constexpr int Side = 401;
    SceneObject& object = The<Scene>().CreateObject("Terrain");
    Terrain& terrain = object.AddComponent<Terrain>();
    object.AddComponent<TerrainRenderer>();

    TerrainData& data = *(terrain.terrainData = std::make_shared<TerrainData>());
    data = {.size = {1000, 2, 1000}, .heightmapResolution = Side, .alphamapWidth = 2, .alphamapHeight = 1};
    // The division comes first and gives the row: i = 802 is column 0 of row 2, so the noise is
    // read at {0, 0.4}. The heights are fractions of 2 m.
    for (int i = 0; i < Side * Side; ++i) data.heights.push_back(PerlinNoise(i % Side * 0.2f, i / Side * 0.2f));
    // Two texels with three weights each: the western one is all the first layer, the eastern one
    // all the third. The layer between them is null and has no weight.
    data.alphamaps = {1, 0, 0, 0, 0, 1};
    const auto layer = [](Color color) {
        return std::make_shared<TerrainLayer>(TerrainLayer{"", std::make_shared<Texture>(1, 1, color)});
    };
    data.terrainLayers = {layer(Red), nullptr, layer(Green)};
    The<Scene>().CreateObject("Sun", {.rotation = Euler(80, 0, 0)}).AddComponent<Light>();
    return terrain;
}

TEST_F(Picture, TerrainShowsItsPaintAndGrowsCoarserWithDistanceWithoutCracks) {
    Terrain& terrain = RollingTerrain();
    camera->farClipPlane = 2000.0f;
    camera->Object().SetPose({500, 900, 500}, Euler(90, 0, 0));
    EXPECT_GT(At({30, 1, 970}).r, 0.6f);
    EXPECT_GT(At({970, 1, 30}).g, 0.6f);
    // At full detail the terrain would have 400 * 400 * 2 = 320,000 triangles.
    EXPECT_LT(Cost().triangles, 10000);

    // Both texels now give full weight to the third layer, so the land is green everywhere and a
    // crack stands out.
    terrain.terrainData->alphamaps = {0, 0, 1, 0, 0, 1};
    // The weights were edited in place, so the revision has to advance to mark the data as
    // changed.
    terrain.terrainData->revision.Advance();
    camera->Object().SetPose({500, 30, 20}, Euler(34, 0, 0));
    EXPECT_THAT(Cost().triangles, testing::AllOf(testing::Gt(10000), testing::Lt(100000)));
    const auto screen = CaptureScreen();
    for (int y = 0; y < screen->Height(); ++y) {
        for (int x = 0; x < screen->Width(); ++x) ASSERT_GT(screen->GetPixel(x, y).g, 0.4f) << x << ", " << y;
    }
}

TEST_F(Picture, TerrainTreesStandOnItsCornerAndFollowItsSwitch) {
    Terrain& terrain = RollingTerrain();
    // The tree's place is relative to the terrain. The second entry has no template and must do no
    // harm.
    terrain.terrainData->trees = {{LoadTemplate("Nature/OakTree"), {{{20, 0, 30}}}}, {nullptr, {{}}}};
    // The trees are drawn once at the old place, so the move below has to carry along whatever was
    // prepared for them.
    CaptureScreen();
    terrain.Object().SetPosition({-20, -4, -10});
    // With the terrain moved by {-20, -4, -10}, the tree at {20, 0, 30} stands straight ahead at x
    // = 0, z = 20.
    const Color tree = At({0, 1.5f, 20});
    EXPECT_GT(tree.g, tree.b + 0.02f);

    terrain.drawTreesAndFoliage = false;
    // Without the tree, the spot shows the same plain background as a point high above it.
    EXPECT_EQ(At({0, 1.5f, 20}), At({0, 9, 20}));
}

}  // namespace
}  // namespace Tervane
