// The modelling kit, and the roadside's templates as the game loads them.
#include "bake/model/glb.h"
#include "bake/model/solids.h"
#include "platform/assets/packaged_assets.h"
#include "support/engine_test.h"

namespace Tervane {
namespace {

using namespace Modelling;

// Checks the kit's solids by volume and area, sends one model through the GLB encoder and the
// game's loader, then measures the packaged scenery. ShapeOf turns a loaded mesh back into a
// Shape, so that the kit's own area, volume and clipping can judge what the game loads. Within and
// AreaOf together tell how much surface lies inside a box, and an area of 0 means that the box is
// empty.
constexpr Color Rust = Rgb(0xB4552A);

// Needs a colour for each vertex that the indices name, as the colours are later used to tell
// paint from the rest.
Shape ShapeOf(const Mesh& mesh) {
    const auto corner = [&](size_t i) { return Corner{mesh.positions[mesh.indices[i]], mesh.colors[mesh.indices[i]]}; };
    Shape shape;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) shape.AddTriangle(corner(i), corner(i + 1), corner(i + 2));
    return shape;
}

float AreaOf(const Shape& shape) {
    float area = 0;
    for (const Facet& facet : shape.facets) area += facet.Area();
    return area;
}

// Clipped keeps what lies on the side its direction points to, so two cuts along each axis leave
// the part between low and high.
Shape Within(Shape shape, Vec3 low, Vec3 high) {
    for (const Vec3 axis : {Axis::Right, Axis::Up, Axis::Forward})
        shape = shape.Clipped(low, axis).Clipped(high, -axis);
    return shape;
}

TEST(ModellingKit, SolidsAreClosedAndFaceOutward) {
    // A U-shaped outline: 3 by 2 less a notch of 1 by 1 gives an area of 5, and its perimeter is
    // 12. At depth 1 the prism has a volume of 5 and a surface of 2 * 5 + 12 = 22.
    const std::vector<Vec2> notched = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // The figures follow from geometry. The lathe and the hull are both a pyramid of height 1 on a
    // square with diagonals of 2: base 2, volume 2/3, and four equilateral sides of edge sqrt(2)
    // that add up to 2 * sqrt(3). The tube has that same square as its section over a length of 3,
    // so its volume is 6.
    const struct {
        const char* name;
        Shape solid;
        float volume;
        float area;
    } cases[] = {
        {"box", Box({1, 2, 3}, Rust), 6, 22},
        {"mirrored box", Box({1, 2, 3}, Rust).Mirrored(), 6, 22},
        {"upright beam", Beam({0, 3, 0}, {0, 0, 0}, {1, 2}, Rust), 6, 22},
        {"concave prism", Prism(notched, 1, Rust), 5, 22},
        {"concave prism, drawn the other way", Prism({notched.rbegin(), notched.rend()}, 1, Rust), 5, 22},
        {"lathe to a point", Lathe({{0, 1}, {1, 0}}, 4, Rust), 2.0f / 3, 2 + 2 * std::sqrt(3.0f)},
        {"tube", Tube({{{0, 0, 0}, 1}, {{1, 0, 0}, 1}, {{3, 0, 0}, 1}}, 4, Rust), 6, 4 + 12 * std::sqrt(2.0f)},
        {"hull with a square face and an inner point",
         Hull({{1, 0, 0}, {-1, 0, 0}, {0, 0.3f, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}}, Rust), 2.0f / 3,
         2 + 2 * std::sqrt(3.0f)},
    };
    for (const auto& c : cases) {
        // Away from the origin, a missing or reversed facet changes the volume.
        EXPECT_NEAR(c.solid.Moved({2, 3, 5}).Volume(), c.volume, 1e-3f) << c.name;
        // Surplus facets lying back to back cancel out in the volume, but still add to the area.
        EXPECT_NEAR(AreaOf(c.solid), c.area, 1e-3f) << c.name;
    }
}

using Scenery = EngineTest;

TEST_F(Scenery, TheGameLoadsAModelAsItWasBuilt) {
    const Shape box = Box({1, 2, 3}, Rust).Moved({5, 0, 0});
    // The two shapes are the near and the far version; volumes of 6 and 1 tell them apart after
    // loading.
    const Node arm{.name = "Arm",
                   .parts = {{{"Plain"}, box, Box({1, 1, 1}, Rust)}},
                   .position = {1, 2, 3},
                   .eulerDegrees = {10, 20, 30}};
    WriteResource("Props/Test.glb", EncodeGlb({.name = "Test", .children = {arm}}));

    const auto loaded = LoadTemplate("Props/Test");
    ASSERT_TRUE(loaded);
    const ObjectTemplate& child = loaded->children.at(0);
    EXPECT_EQ(child.localPosition, arm.position);
    EXPECT_NEAR(distance(EulerAngles(child.localRotation), arm.eulerDegrees), 0, 0.01f);
    // The centre stays at 5 in the arm's own space: the node's position must not be baked into the
    // vertices.
    EXPECT_NEAR(child.mesh->bounds.Center().x, 5, 1e-4f);
    EXPECT_EQ(ToColor32(child.mesh->colors.at(0)), ToColor32(Rust));
    EXPECT_NEAR(ShapeOf(*child.mesh).Volume(), 6, 1e-3f);
    ASSERT_TRUE(child.mesh->farMesh);
    EXPECT_NEAR(ShapeOf(*child.mesh->farMesh).Volume(), 1, 1e-3f);
}

TEST_F(Scenery, NatureIsCheapToDrawAndKeepsItsHeightFromAfar) {
    const std::pair<std::vector<std::string>, size_t> budgets[] = {
        {{"OakTree", "MedTree", "ItalianCypress", "ConiferSmall", "ConiferMedium", "ConiferTall", "ConiferBare"}, 250},
        {{"BushMed", "BushSmall", "Rock1", "Rock2", "Rock3"}, 80},
        {{"WildGrass", "WildGrass2"}, 30},
    };
    for (const auto& [names, triangles] : budgets) {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const auto model = LoadTemplate("Nature/" + name);
            ASSERT_TRUE(model && model->mesh && model->mesh->farMesh);
            const Mesh& near = *model->mesh;
            EXPECT_EQ(near.SubMeshCount(), 1);
            EXPECT_LE(near.indices.size() / 3, triangles);
            // Whole-number division: budgets of 250, 80 and 30 leave 50, 16 and 6 triangles for
            // the far version.
            EXPECT_LE(near.farMesh->indices.size() / 3, triangles / 5);
            EXPECT_NEAR(near.farMesh->bounds.max.y / near.bounds.max.y, 1, 0.25f);
        }
    }
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

TEST_F(Scenery, BroadleavesHaveAHalfwayVersionOfTheSameOutline) {
    for (const std::string name : {"OakTree", "MedTree", "ItalianCypress"}) {
        SCOPED_TRACE(name);
        const auto model = LoadTemplate("Nature/" + name);
        ASSERT_TRUE(model && model->mesh && model->mesh->midMesh);
        const Mesh& near = *model->mesh;
        const Mesh& mid = *near.midMesh;
        // With 250 triangles near and 50 far, the halfway version may have from 100 to 150.
        EXPECT_LE(mid.indices.size(), near.indices.size() * 3 / 5);
        EXPECT_GE(mid.indices.size(), near.farMesh->indices.size() * 2);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mid.bounds.Extents()[axis] / near.bounds.Extents()[axis], 1, 0.1f) << axis;
        }
        EXPECT_NEAR(ShapeOf(mid).Volume() / ShapeOf(near).Volume(), 1, 0.25f);
    }
}

TEST_F(Scenery, PropsFillTheirColliders) {
    const std::pair<std::string, Vec3> colliders[] = {
        {"RallyCone", {0.42f, 0.78f, 0.42f}},    {"TrafficBarrier", {2.4f, 1.05f, 0.45f}},
        {"HayBale", {1.55f, 0.85f, 0.95f}},      {"YellowBarrier", {1.68f, 1.02f, 0.25f}},
        {"MetalBarrier", {1.68f, 1.02f, 0.25f}}, {"ConcreteBarrier", {0.55f, 1.0f, 2.02f}},
        {"DisplayTent", {1.9f, 0.95f, 0.98f}},
    };
    for (const auto& [name, size] : colliders) {
        const auto model = LoadTemplate("Props/" + name);
        ASSERT_TRUE(model && model->mesh) << name;
        const Shape shape = ShapeOf(*model->mesh);
        for (const Vec3 side : {Axis::Right, -Axis::Right, Axis::Forward, -Axis::Forward}) {
            // Sizes are full widths, so a face of the collider lies at 0.5. For the hay bale's
            // 1.55 m, some surface must lie beyond 0.651 m from the middle, and less than 2% of it
            // beyond 0.853 m.
            EXPECT_GT(AreaOf(shape.Clipped(side * size * 0.42f, side)), 0) << name << " falls short of its collider";
            EXPECT_LT(AreaOf(shape.Clipped(side * size * 0.55f, side)), 0.02f * AreaOf(shape)) << name << " sticks out";
        }
        EXPECT_GT(model->mesh->bounds.max.y, 0.95f * size.y) << name;
        EXPECT_LE(model->mesh->bounds.min.y, 0) << name << " floats";
    }
}

TEST_F(Scenery, GatesLeaveTheRoadClearAndReadFromTheCar) {
    for (const char* gate : {"Props/StartGate", "Props/FinishGate"}) {
        const auto model = LoadTemplate(gate);
        ASSERT_TRUE(model && model->mesh) << gate;
        EXPECT_EQ(AreaOf(Within(ShapeOf(*model->mesh), {-0.41f, -1, -1}, {0.41f, 0.5f, 1})), 0) << gate;
    }

    // Along the foot of FINISH, the S and the H put more paint on the right than the F and the I on the left.
    const Shape paint = ShapeOf(*LoadTemplate("Props/FinishGate")->mesh).Without([](const Facet& facet) {
        // True drops the facet. What is left faces along -z and is bright in green at its first
        // corner, which is the lettering as seen on the way in.
        return facet.Normal().z > -0.9f || facet.corners[0].color.g < 0.8f;
    });
    const float left = AreaOf(Within(paint, {-0.27f, 0.53f, -1}, {0, 0.555f, 0}));
    const float right = AreaOf(Within(paint, {0, 0.53f, -1}, {0.27f, 0.555f, 0}));
    // Without this, a strip that missed the letters on the left would let the comparison below
    // pass for nothing.
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 1.1f * left);
}

TEST_F(Scenery, PicturesLoad) {
    for (const char* path : {"Textures/Environment/concrete_albedo", "Textures/Environment/concrete_normal",
                             "Textures/Environment/rock_albedo", "UI/menu_background"}) {
        EXPECT_TRUE(LoadTexture(path)) << path;
    }
}

}  // namespace
}  // namespace Tervane
