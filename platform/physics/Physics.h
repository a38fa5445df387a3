#pragma once
// Everything game code needs for 3D physics.
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
