#pragma once
// RefCount: the intrusive reference count of every shared album record (items, tags, commands).
// It is the outside libraries' count of shared objects that archives read (Kernel::CSharedRefCount).
#include "outside/kernel/SharedRefCount.h"

class RefCount : public Kernel::CSharedRefCount {};
