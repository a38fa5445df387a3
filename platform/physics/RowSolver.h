#pragma once
// Private to platform/physics (and its tests): the constraint-row solve the
// world's solver uses.
#include <BulletDynamics/ConstraintSolver/btSolverBody.h>
#include <BulletDynamics/ConstraintSolver/btSolverConstraint.h>

namespace pg::phys {

// Bullet's reference solve of one constraint row, to the bit, in fewer instructions.
btScalar solveConstraintRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c);

}  // namespace pg::phys
