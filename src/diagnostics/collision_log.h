/// The car's collisions: the latest in memory, and all of them in "collisions_latest.log". Main thread only.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/files.h"
#include "platform/core/maths.h"

namespace Tervane {

class SceneObject;

struct CollisionRecord {
    float time = 0.0f;       ///< s, game clock
    float distM = 0.0f;      ///< m of stage progress
    std::string_view phase;  ///< "ENTER" or "STAY"
    std::string colliderName;
    std::string colliderPath;
    Vec3 carPos{0.0f};         ///< m
    Vec3 carVel{0.0f};         ///< m/s
    Vec3 carAngVel{0.0f};      ///< rad/s
    Vec3 relVel{0.0f};         ///< m/s
    Vec3 impulse{0.0f};        ///< N·s
    float impulseMag = 0.0f;   ///< N·s
    Vec3 contactPoint{0.0f};   ///< m; of the first contact, zero without one
    Vec3 contactNormal{0.0f};  ///< likewise
    int contactCount = 0;
};

/// The object's name behind those of up to six parents, joined by "/". Empty for null.
std::string GetTransformPath(const SceneObject* object);

class CollisionLog {
public:
    static constexpr std::size_t MaxCollisionRecords = 40;

    /// Starts the file afresh, once. If that fails, collisions are kept in memory only.
    void EnsureSessionLog(std::string_view stageId);
    void Add(const CollisionRecord& record);

    /// Oldest first.
    const std::deque<CollisionRecord>& Records() const { return _collisions; }
    /// One line on the latest collision.
    const std::string& Summary() const { return _lastColSummary; }
    /// Seconds on the game clock; long before the launch while there has been none.
    float LatestTime() const { return _lastColTime; }

private:
    std::optional<Path> _sessionLogPath;
    bool _appendFailureLogged = false;  ///< once a line could not be added; later failures say nothing
    std::deque<CollisionRecord> _collisions;
    std::string _lastColSummary = "Нет столкновений";
    float _lastColTime = -999.0f;
};

}  // namespace Tervane
