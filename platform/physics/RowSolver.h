#pragma once
// Private to platform/physics (and its tests): the constraint-row solve the
// world's solver uses.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace pg::phys {

// Bullet's reference solve of one constraint row, to the bit, in fewer instructions.
btScalar solveConstraintRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c);

// Bullet's sequential impulse solver with that row solve for its rows, and the
// joint rows of each iteration solved in one loop (Bullet calls out per row),
// to the same results.
class Solver : public btSequentialImpulseConstraintSolver {
 protected:
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                                int numConstraints, const btContactSolverInfo& info,
                                btIDebugDraw* debugDrawer) override;

 private:
  // Whether every moving body of the group is free on every axis.
  bool unitFactors_ = false;
};

}  // namespace pg::phys
