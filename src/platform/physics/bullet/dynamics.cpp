#include "platform/physics/bullet/dynamics.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

namespace Tervane {
namespace {

constexpr float SlidingSpeed = 0.1f;    ///< m/s from which friction is dynamic
constexpr float MinBounceSpeed = 2.0f;  ///< m/s below which nothing bounces
constexpr int PooledContacts = 512;     ///< pairs; the stepped world is small

// How much deeper the way out through a face may be than the shortest way out, and still be taken.
constexpr float GroundFaceTolerance = 0.3f;  ///< m
constexpr float WallFaceTolerance = 0.03f;   ///< m
constexpr float MinGroundNormalY = 0.5f;

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PooledContacts;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PooledContacts;
    return info;
}

const PhysicsMaterial& MaterialOf(const btCollisionObject& object) {
    static const PhysicsMaterial plain;
    const Collider& collider = ColliderOf(object);
    return collider.material ? *collider.material : plain;
}

btVector3 VelocityAt(const btCollisionObject& object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(&object);
    return body ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

float Combine(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB) {
    const bool minimum = modeA == PhysicsCombine::Minimum || modeB == PhysicsCombine::Minimum;
    return minimum ? std::min(a, b) : (a + b) * 0.5f;
}

void CombineMaterials(btManifoldPoint& contact, const btCollisionObject& objectA, const btCollisionObject& objectB) {
    const PhysicsMaterial& a = MaterialOf(objectA);
    const PhysicsMaterial& b = MaterialOf(objectB);
    const btVector3& point = contact.m_positionWorldOnA;
    const bool sliding = VelocityAt(objectA, point).distance(VelocityAt(objectB, point)) > SlidingSpeed;
    const auto friction = sliding ? &PhysicsMaterial::dynamicFriction : &PhysicsMaterial::staticFriction;
    contact.m_combinedFriction = Combine(a.*friction, a.frictionCombine, b.*friction, b.frictionCombine);
    contact.m_combinedRestitution = Combine(a.bounciness, a.bounceCombine, b.bounciness, b.bounceCombine);
}

/// How far a body's box reaches behind a plane.
float DepthBehind(const btCollisionObjectWrapper& box, const btVector3& onPlane, const btVector3& normal) {
    const btTransform& pose = box.getWorldTransform();
    const btVector3 halfSize = static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
    return halfSize.dot((normal * pose.getBasis()).absolute()) - (pose.getOrigin() - onPlane).dot(normal);
}

/// Left to itself, each triangle pushes back with its edges too, and a sliding body trips over every seam. So a box
/// that lies on a face is pushed by the face. One that reaches far behind it has met a real edge, such as a post's.
void PreferFaceNormal(btManifoldPoint& contact, const btCollisionObjectWrapper& box, const btTriangleShape& triangle) {
    const auto& [a, b, c] = triangle.m_vertices1;
    const btVector3 normal = (b - a).cross(c - a).safeNormalize();
    const bool isGround = normal.y() > MinGroundNormalY;
    if (DepthBehind(box, a, normal) <= (isGround ? GroundFaceTolerance : WallFaceTolerance) - contact.m_distance1) {
        contact.m_normalWorldOnB = normal;
        contact.m_distance1 = (contact.m_positionWorldOnA - a).dot(normal);
        contact.m_localPointB = contact.m_positionWorldOnB = contact.m_positionWorldOnA - normal * contact.m_distance1;
    } else if (isGround && contact.m_normalWorldOnB.dot(normal) < 0.0f) {
        // Sunk so far that the shortest way out is downward, which the ground never allows.
        contact.m_normalWorldOnB = normal;
        contact.m_positionWorldOnA = contact.m_positionWorldOnB + normal * contact.m_distance1;
        contact.m_localPointA = box.getCollisionObject()->getWorldTransform().invXform(contact.m_positionWorldOnA);
    }
}

bool AdjustContact(btManifoldPoint& contact, const btCollisionObjectWrapper* a, int, int,
                   const btCollisionObjectWrapper* b, int, int) {
    CombineMaterials(contact, *a->getCollisionObject(), *b->getCollisionObject());
    // A mesh is always the second of its pair.
    if (b->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        PreferFaceNormal(contact, *a, *static_cast<const btTriangleShape*>(b->getCollisionShape()));
    }
    return true;
}

}  // namespace

void TriangleMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& min,
                                            const btVector3& max) const {
    _mesh.ForEachTriangle({FromBullet(min), FromBullet(max)}, [&](const Triangle& triangle) {
        btVector3 corners[] = {ToBullet(triangle.a), ToBullet(triangle.b), ToBullet(triangle.c)};
        callback->processTriangle(corners, 0, 0);
    });
}

void TriangleMeshShape::getAabb(const btTransform&, btVector3& min, btVector3& max) const {
    min = ToBullet(_mesh.GetBounds().min);
    max = ToBullet(_mesh.GetBounds().max);
}

void GentleSolver::convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
    btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
    for (int index = 0; index < m_tmpSolverContactConstraintPool.size(); ++index) {
        btSolverConstraint& contact = m_tmpSolverContactConstraintPool[index];
        for (const int id : {contact.m_solverBodyIdA, contact.m_solverBodyIdB}) {
            const btRigidBody* body = m_tmpSolverBodyPool[id].m_originalBody;
            if (!body) continue;
            const float limit = ColliderOf(*body).AttachedBody()->maxDepenetrationVelocity;
            contact.m_rhsPenetration = std::min(contact.m_rhsPenetration, limit * contact.m_jacDiagABInv);
        }
    }
}

DynamicsParts::DynamicsParts() : configuration(SmallPools()) {}

Dynamics::Dynamics() : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration) {
    gContactAddedCallback = AdjustContact;
    setGravity(ToBullet(Physics::Gravity));
    setForceUpdateAllAabbs(false);
    // Every overlap is undone by moving the bodies apart, never by giving them speed.
    getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    getSolverInfo().m_restitutionVelocityThreshold = MinBounceSpeed;
}

}  // namespace Tervane
