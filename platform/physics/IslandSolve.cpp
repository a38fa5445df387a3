/*
 * Sorts the world's joints by island, cuts the sorted array into one run per island, and passes
 * each island's bodies, contacts and joints to the constraint solver as the island manager reports
 * them. Small islands are gathered into a shared batch, so the flush after the walk is needed to
 * solve whatever is still waiting. The runs hold positions in the sorted array, which must not
 * change until then.
 */
#include <algorithm>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/BulletBridge.h"

// Bullet's island solve, done the same way with the same batches and order,
// except that each island's joints are found from a table made once per step:
// Bullet looks for them by walking every joint of the world once per island,
// which grows with the square of the number of bodies. An island whose joints
// ask for more iterations (Joint::solverIterations, kept in each constraint's
// user id) has all its joints solved that many times.
namespace pg::phys {

namespace {

// Bullet gives static bodies a negative tag, so a joint to one takes the other body's island. With
// two negative tags the result is negative too; such joints sort first and match no split island.
inline int islandOf(const btTypedConstraint* c) {
  const btCollisionObject& a = c->getRigidBodyA();
  const btCollisionObject& b = c->getRigidBodyB();
  return a.getIslandTag() >= 0 ? a.getIslandTag() : b.getIslandTag();
}

struct ByIsland {
  bool operator()(const btTypedConstraint* l, const btTypedConstraint* r) const { return islandOf(l) < islandOf(r); }
};

class IslandBatches : public btSimulationIslandManager::IslandCallback {
 public:
  IslandBatches(btConstraintSolver& solver, const btContactSolverInfo& info, btIDebugDraw* draw,
                btDispatcher* dispatcher, btTypedConstraint** sorted, int count)
      : solver_(solver), info_(info), draw_(draw), dispatcher_(dispatcher), sorted_(sorted), count_(count) {
    // Equal islands are adjacent after the sort, so a change of island opens a new run: islands 2,
    // 2, 5 give {2, 0, 2} and {5, 2, 1}.
    for (int i = 0; i < count; ++i) {
      const int island = islandOf(sorted[i]);
      if (runs_.empty() || runs_.back().island != island) runs_.push_back({island, i, 0});
      ++runs_.back().count;
    }
    const int base = info.m_numIterations + kJointExtraIterations;
    for (const Run& run : runs_) {
      // The highest request in the run wins, never less than the base. It is set on all the run's
      // joints because Bullet stops solving a joint's rows once the iteration reaches that joint's
      // own count.
      int want = base;
      for (int i = run.start; i < run.start + run.count; ++i) want = std::max(want, sorted[i]->getUserConstraintId());
      for (int i = run.start; i < run.start + run.count; ++i)
        if (sorted[i]->getOverrideNumSolverIterations() != want) sorted[i]->setOverrideNumSolverIterations(want);
    }
  }

  void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                     int islandId) override {
    // Bullet passes a negative id when islands are not split: everything comes in one call, so all
    // joints go with it.
    if (islandId < 0) {
      solver_.solveGroup(bodies, numBodies, manifolds, numManifolds, sorted_, count_, info_, draw_, dispatcher_);
      return;
    }
    btTypedConstraint** first = nullptr;
    int joints = 0;
    // The binary search relies on the runs being in ascending island order. An island without
    // joints keeps a null pointer and a count of 0.
    auto run = std::lower_bound(runs_.begin(), runs_.end(), islandId,
                                [](const Run& r, int id) { return r.island < id; });
    if (run != runs_.end() && run->island == islandId) {
      first = sorted_ + run->start;
      joints = run->count;
    }
    if (info_.m_minimumSolverBatchSize <= 1) {
      solver_.solveGroup(bodies, numBodies, manifolds, numManifolds, first, joints, info_, draw_, dispatcher_);
      return;
    }
    // The entries are copied because the manager reuses its body array for the next island.
    for (int i = 0; i < numBodies; ++i) bodies_.push_back(bodies[i]);
    for (int i = 0; i < numManifolds; ++i) manifolds_.push_back(manifolds[i]);
    for (int i = 0; i < joints; ++i) constraints_.push_back(first[i]);
    // Bodies do not count toward the size. With a minimum of 128, 100 contacts and 28 joints still
    // wait; one more entry solves the batch.
    if (constraints_.size() + manifolds_.size() > info_.m_minimumSolverBatchSize) flush();
  }

  void flush() {
    solver_.solveGroup(bodies_.size() ? &bodies_[0] : nullptr, bodies_.size(),
                       manifolds_.size() ? &manifolds_[0] : nullptr, manifolds_.size(),
                       constraints_.size() ? &constraints_[0] : nullptr, constraints_.size(), info_, draw_,
                       dispatcher_);
    bodies_.resize(0);
    manifolds_.resize(0);
    constraints_.resize(0);
  }

 private:
  struct Run {
    int island, start, count;
  };
  btConstraintSolver& solver_;
  const btContactSolverInfo& info_;
  btIDebugDraw* draw_;
  btDispatcher* dispatcher_;
  btTypedConstraint** sorted_;
  int count_;
  std::vector<Run> runs_;
  btAlignedObjectArray<btCollisionObject*> bodies_;
  btAlignedObjectArray<btPersistentManifold*> manifolds_;
  btAlignedObjectArray<btTypedConstraint*> constraints_;
};

}  // namespace

// The sort works on a copy, leaving the world's own joint order alone.
void DynamicsWorld::solveIslands(btContactSolverInfo& info) {
  m_sortedConstraints.resize(m_constraints.size());
  for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
  m_sortedConstraints.quickSort(ByIsland());
  btTypedConstraint** sorted = m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr;
  IslandBatches batches(*m_constraintSolver, info, getDebugDrawer(), getDispatcher(), sorted,
                        m_sortedConstraints.size());
  m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
  m_islandManager->buildAndProcessIslands(getDispatcher(), this, &batches);
  batches.flush();
  m_constraintSolver->allSolved(info, getDebugDrawer());
}

}  // namespace pg::phys
