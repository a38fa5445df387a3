#pragma once
// Everything game code needs for 2D physics.
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Contact2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
