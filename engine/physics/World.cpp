/*
 * Runs a Bullet dynamics world behind a table of slots, each holding a body and the generation its
 * id must match. The Add calls check their description, build a shape that owns its data and pass
 * both to Impl::Add, which registers the rigid body and issues the id. Calls that take an id look
 * it up through Impl::Find first and give up when it is gone. Bullet holds raw pointers to the
 * shapes and bodies, so a body has to leave the world before its slot lets go of it. Step saves
 * the old poses before it simulates, and InterpolatedPoseOf blends them with the new ones.
 */
#include "engine/physics/World.h"

#include <btBulletDynamicsCommon.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine::physics {
namespace {

// How far around a removed or teleported body the world looks for sleeping
// neighbours to wake: a little more than Bullet's contact margin.
constexpr float kWakeMargin = 0.05f;

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }

Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Normalising accepts a rotation of any usable length, but a zero quaternion would divide by zero,
// so a pose must pass ProblemWith before it gets here.
btTransform ToBullet(const Pose& pose) {
    btQuaternion rotation(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w);
    return btTransform(rotation.normalized(), ToBullet(pose.position));
}

Pose FromBullet(const btTransform& transform) {
    btQuaternion q = transform.getRotation();
    return {FromBullet(transform.getOrigin()), Quat{q.x(), q.y(), q.z(), q.w()}};
}

enum class BodyKind { Dynamic, Static, Kinematic };

// A collision shape with everything it points into: the boxes of a compound,
// the corner and index arrays of a mesh. Bullet keeps raw pointers to these.
struct OwnedShape {
    std::unique_ptr<btCollisionShape> root;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    // Moving an OwnedShape hands over the vectors' heap buffers, so Bullet's pointers into them
    // stay valid. Growing either vector once the shape is built could reallocate it and leave
    // those pointers dangling.
    std::vector<btScalar> meshCorners;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
};

OwnedShape SphereShape(float radius) {
    OwnedShape owned;
    owned.root = std::make_unique<btSphereShape>(radius);
    return owned;
}

OwnedShape BoxShape(Vec3 halfExtents) {
    OwnedShape owned;
    owned.root = std::make_unique<btBoxShape>(ToBullet(halfExtents));
    return owned;
}

OwnedShape CompoundShape(std::span<const BoxPart> parts) {
    OwnedShape owned;
    auto compound = std::make_unique<btCompoundShape>();
    for (const BoxPart& part : parts) {
        // Each box is a heap object of its own, so its address holds while the vector of children
        // grows.
        owned.children.push_back(std::make_unique<btBoxShape>(ToBullet(part.halfExtents)));
        compound->addChildShape(ToBullet(part.local), owned.children.back().get());
    }
    owned.root = std::move(compound);
    return owned;
}

OwnedShape MeshShape(const TriangleMesh& mesh) {
    OwnedShape owned;
    for (Vec3 corner : mesh.vertices) {
        owned.meshCorners.insert(owned.meshCorners.end(), {corner.x, corner.y, corner.z});
    }
    // The narrowing to int loses nothing, since ProblemWith has held every index below a corner
    // count that fits an int.
    owned.meshIndices.assign(mesh.indices.begin(), mesh.indices.end());
    // Both vectors must be complete by now, because their data pointers are stored here. Sizes are
    // counted in triangles and corners, strides in bytes: 6 indices make 2 triangles, 12 bytes
    // apart with a 4-byte int.
    owned.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(owned.meshIndices.size() / 3), owned.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.vertices.size()), owned.meshCorners.data(), static_cast<int>(3 * sizeof(btScalar)));
    // The constructor builds its bounds tree from the arrays straight away; the flag asks for
    // Bullet's quantized form of that tree.
    owned.root = std::make_unique<btBvhTriangleMeshShape>(owned.meshArrays.get(), true);
    return owned;
}

struct Body {
    BodyKind kind = BodyKind::Static;
    bool interpolate = false;
    Pose previous;  // the pose before the last step, for interpolated drawing
    // Declared before the rigid body that points at it: members are destroyed in reverse order, so
    // the rigid body goes first.
    OwnedShape shape;
    std::unique_ptr<btRigidBody> rigid;
};

// One place in the body table. The generation changes on every removal, so an
// old id no longer matches the place once it is reused.
struct Slot {
    // Starts at 1 so that the first id issued, {0, 1}, differs from the empty id {0, 0}.
    std::uint32_t generation = 1;
    std::unique_ptr<Body> body;
};

// Wakes every dynamic body whose bounds overlap the box it is given.
struct WakeOverlapping : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Static and kinematic bodies are passed over; overlapping bounds are enough for the rest,
        // so a body may be woken without touching anything.
        if (!object->isStaticOrKinematicObject()) {
            object->activate(true);
        }
        return true;
    }
};

// Logs the first of the problems found with a description, if any, and says
// whether there was one.
bool Refuse(const std::string& what, std::initializer_list<std::string> problems) {
    for (const std::string& problem : problems) {
        if (!problem.empty()) {
            Log::Error(">>>>>physics: " + what + " not added: " + problem);
            return true;
        }
    }
    return false;
}

}  // namespace

struct World::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared after the four objects it is built on, so that it is destroyed before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t bodyCount = 0;
    std::int64_t steps = 0;

    // The slots are destroyed before the world, being declared after it. Taking the bodies out
    // here, while both still exist, keeps the world from holding pointers to freed bodies.
    ~Impl() {
        for (Slot& slot : slots) {
            if (slot.body) {
                world.removeRigidBody(slot.body->rigid.get());
            }
        }
    }

    // The empty id fails because no slot has generation 0. A free slot already carries its next
    // generation but has no body, so the result is null there too. The pointer survives growth of
    // the table, since bodies live on the heap, but not the removal of its body.
    Body* Find(BodyId id) const {
        if (id.index >= slots.size() || slots[id.index].generation != id.generation) {
            return nullptr;
        }
        return slots[id.index].body.get();
    }

    BodyId Add(BodyKind kind, OwnedShape shape, float mass, const Pose& pose, const Material& material);
    void WakeAround(const btRigidBody& rigid);
};

// Expects a description that has already been checked. Takes over the shape, and a mass of 0 makes
// a body that forces cannot move.
BodyId World::Impl::Add(BodyKind kind, OwnedShape shape, float mass, const Pose& pose, const Material& material) {
    auto body = std::make_unique<Body>();
    body->kind = kind;
    // The round trip through Bullet stores the normalised rotation, as later reads return it. A
    // draw before the first step then blends two matching poses.
    body->previous = FromBullet(ToBullet(pose));
    body->shape = std::move(shape);
    btVector3 inertia(0, 0, 0);
    // Bodies of mass 0 keep zero inertia. A ball of mass 1 and radius 0.5 gets 0.4 * 1 * 0.25 =
    // 0.1 about each axis.
    if (mass > 0) {
        body->shape.root->calculateLocalInertia(mass, inertia);
    }
    // No motion state is given, so Bullet starts from the transform set below, and poses are read
    // from the rigid body itself.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->shape.root.get(), inertia);
    info.m_startWorldTransform = ToBullet(pose);
    info.m_friction = material.friction;
    info.m_restitution = material.restitution;
    info.m_rollingFriction = material.rollingFriction;
    body->rigid = std::make_unique<btRigidBody>(info);
    if (kind == BodyKind::Kinematic) {
        // Set before the body enters the world, which files it by kind.
        body->rigid->setCollisionFlags(body->rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body never falls asleep, which is why MoveKinematic does not have to wake
        // it.
        body->rigid->setActivationState(DISABLE_DEACTIVATION);
    }
    world.addRigidBody(body->rigid.get());
    // Sleeping bodies are not simulated, so those around the newcomer are woken to respond to it.
    WakeAround(*body->rigid);

    std::uint32_t index;
    // The place freed last is reused first. If the body with id {3, 1} was removed, its place is
    // issued again as {3, 2}, and the old id no longer matches.
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].body = std::move(body);
    ++bodyCount;
    return {index, slots[index].generation};
}

// Takes the bounds from the body's current transform, so callers that move or destroy the body
// must call this first to reach its old neighbours. Bounds from 0 to 1 on an axis are searched
// from -0.05 to 1.05, which also finds bodies across a small gap.
void World::Impl::WakeAround(const btRigidBody& rigid) {
    btVector3 low;
    btVector3 high;
    rigid.getAabb(low, high);
    btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    WakeOverlapping wake;
    broadphase.aabbTest(low - margin, high + margin, wake);
}

World::World(Vec3 gravity) : impl_(std::make_unique<Impl>()) { impl_->world.setGravity(ToBullet(gravity)); }

World::~World() = default;

Vec3 World::Gravity() const { return FromBullet(impl_->world.getGravity()); }

void World::SetGravity(Vec3 gravity) {
    impl_->world.setGravity(ToBullet(gravity));
    for (Slot& slot : impl_->slots) {
        if (slot.body && slot.body->kind == BodyKind::Dynamic) {
            slot.body->rigid->activate(true);
        }
    }
}

BodyId World::AddSphere(const SphereDesc& desc) {
    if (Refuse("sphere", {ProblemWith(desc)})) {
        return {};
    }
    BodyId id = impl_->Add(BodyKind::Dynamic, SphereShape(desc.radius), desc.mass, desc.pose, desc.material);
    // The id was issued just above, so Find cannot return null here.
    Body& body = *impl_->Find(id);
    // Balls alone can turn this on; other kinds keep the default of false, and Step saves no pose
    // for them.
    body.interpolate = desc.interpolate;
    body.rigid->setCcdMotionThreshold(desc.ccdMotionThreshold);
    body.rigid->setCcdSweptSphereRadius(desc.ccdSweptSphereRadius);
    return id;
}

BodyId World::AddStaticBox(Vec3 halfExtents, const Pose& pose, const Material& material) {
    if (Refuse("static box", {ProblemWithBox(halfExtents), ProblemWith(pose), ProblemWith(material)})) {
        return {};
    }
    // Mass 0 is how Bullet recognises a body that does not move.
    return impl_->Add(BodyKind::Static, BoxShape(halfExtents), 0, pose, material);
}

BodyId World::AddStaticCompound(std::span<const BoxPart> parts, const Pose& pose, const Material& material) {
    if (Refuse("static compound", {ProblemWith(parts), ProblemWith(pose), ProblemWith(material)})) {
        return {};
    }
    return impl_->Add(BodyKind::Static, CompoundShape(parts), 0, pose, material);
}

BodyId World::AddStaticMesh(const TriangleMesh& mesh, const Pose& pose, const Material& material) {
    if (Refuse("static mesh", {ProblemWith(mesh), ProblemWith(pose), ProblemWith(material)})) {
        return {};
    }
    return impl_->Add(BodyKind::Static, MeshShape(mesh), 0, pose, material);
}

BodyId World::AddKinematic(std::span<const BoxPart> parts, const Pose& pose, const Material& material) {
    if (Refuse("kinematic compound", {ProblemWith(parts), ProblemWith(pose), ProblemWith(material)})) {
        return {};
    }
    // The mass is 0 as for static bodies; the kind is what makes Add set the kinematic flag, so
    // that later poses count as motion.
    return impl_->Add(BodyKind::Kinematic, CompoundShape(parts), 0, pose, material);
}

bool World::Remove(BodyId id) {
    Body* body = impl_->Find(id);
    if (!body) {
        return false;
    }
    // The order matters: the neighbours are found from the body's bounds, and Bullet must drop its
    // raw pointer, both before the reset below destroys the body.
    impl_->WakeAround(*body->rigid);
    impl_->world.removeRigidBody(body->rigid.get());
    Slot& slot = impl_->slots[id.index];
    slot.body.reset();
    // Generation 0 is the empty id's; skip it when the counter wraps.
    slot.generation = slot.generation == std::numeric_limits<std::uint32_t>::max() ? 1 : slot.generation + 1;
    impl_->freeSlots.push_back(id.index);
    --impl_->bodyCount;
    return true;
}

bool World::Contains(BodyId id) const { return impl_->Find(id) != nullptr; }

std::size_t World::BodyCount() const { return impl_->bodyCount; }

bool World::SetPose(BodyId id, const Pose& pose) {
    Body* body = impl_->Find(id);
    if (!body) {
        return false;
    }
    // A gone id returns quietly above, while an unusable pose is logged. Either way the body is
    // left untouched.
    if (std::string problem = ProblemWith(pose); !problem.empty()) {
        Log::Error(">>>>>physics: pose not set: " + problem);
        return false;
    }
    btRigidBody& rigid = *body->rigid;
    // Has to run before the transform changes, while the bounds still describe the old place; the
    // second call below covers the new one.
    impl_->WakeAround(rigid);
    btTransform transform = ToBullet(pose);
    rigid.setWorldTransform(transform);
    // The interpolation transform is where a kinematic body's next move starts
    // from; setting both makes the jump take no time.
    rigid.setInterpolationWorldTransform(transform);
    // Clearing the velocities and forces keeps the body from carrying its old motion on from the
    // new place.
    rigid.setLinearVelocity({0, 0, 0});
    rigid.setAngularVelocity({0, 0, 0});
    rigid.setInterpolationLinearVelocity({0, 0, 0});
    rigid.setInterpolationAngularVelocity({0, 0, 0});
    rigid.clearForces();
    if (body->kind == BodyKind::Dynamic) {
        rigid.activate(true);
    }
    // Refreshes the bounds stored in the broadphase at once. Until its next update the body would
    // otherwise still be found at its old place, for example when a neighbour is removed and
    // WakeAround searches there.
    impl_->world.updateSingleAabb(&rigid);
    impl_->WakeAround(rigid);
    // Makes both ends of the blend equal. With the old value left in, a ball sent from x = 0 to x
    // = 10 would be drawn at x = 5 for t = 0.5.
    body->previous = FromBullet(transform);
    return true;
}

// Only sets a target, and a second call before the next step replaces it. A target 0.1 m away is
// covered in one step of 0.02 s, so the body pushes at 5 m/s. After that step start and target
// agree, and the speed falls back to zero.
bool World::MoveKinematic(BodyId id, const Pose& pose) {
    Body* body = impl_->Find(id);
    if (!body || body->kind != BodyKind::Kinematic) {
        return false;
    }
    if (std::string problem = ProblemWith(pose); !problem.empty()) {
        Log::Error(">>>>>physics: kinematic move refused: " + problem);
        return false;
    }
    // The next step reads the velocity from the interpolation transform (where
    // the body was at the last step) to this one.
    body->rigid->setWorldTransform(ToBullet(pose));
    return true;
}

std::optional<Pose> World::PoseOf(BodyId id) const {
    const Body* body = impl_->Find(id);
    if (!body) {
        return std::nullopt;
    }
    return FromBullet(body->rigid->getWorldTransform());
}

std::optional<Pose> World::InterpolatedPoseOf(BodyId id, float t) const {
    const Body* body = impl_->Find(id);
    if (!body) {
        return std::nullopt;
    }
    Pose now = FromBullet(body->rigid->getWorldTransform());
    // Drawing runs up to one step behind the simulation: with x = 1 before the last step and x = 2
    // after it, t = 0.25 gives 1.25.
    return body->interpolate ? Interpolate(body->previous, now, t) : now;
}

std::optional<Vec3> World::VelocityOf(BodyId id) const {
    const Body* body = impl_->Find(id);
    if (!body) {
        return std::nullopt;
    }
    return FromBullet(body->rigid->getLinearVelocity());
}

bool World::IsAtRest(BodyId id) const {
    const Body* body = impl_->Find(id);
    if (!body) {
        return false;
    }
    // Static bodies are not simulated and kinematic ones have sleep switched off in Add, so
    // Bullet's activity state is asked for dynamic bodies alone.
    switch (body->kind) {
        case BodyKind::Static:
            return true;
        case BodyKind::Kinematic:
            return false;
        case BodyKind::Dynamic:
            break;
    }
    return !body->rigid->isActive();
}

void World::Step() {
    // Must come before the simulation overwrites the transforms. A sleeping ball gets the same
    // pose saved as it keeps, so it is drawn standing still.
    for (Slot& slot : impl_->slots) {
        if (slot.body && slot.body->interpolate) {
            slot.body->previous = FromBullet(slot.body->rigid->getWorldTransform());
        }
    }
    // No substeps (maxSubSteps 0): Bullet runs one step of exactly kStep and keeps
    // no clock of its own, so the game's fixed steps alone decide the motion.
    impl_->world.stepSimulation(kStep, 0);
    ++impl_->steps;
}

std::int64_t World::StepCount() const { return impl_->steps; }

}  // namespace engine::physics
