/*
 * Keeps the installed writer in one plain pointer without locking.
 */
#include "outside/burn/BurnDiscWriter.h"

namespace {
BurnDiscWriter* g_writer = nullptr;
}

BurnDiscWriter* BurnDiscWriter::Get() { return g_writer; }

void BurnDiscWriter::Set(BurnDiscWriter* writer) { g_writer = writer; }
