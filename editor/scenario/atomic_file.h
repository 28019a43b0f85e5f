#pragma once
// Replacing a file so that a failure never loses what was there: the editor
// saves through the writer that the decoder's layer files use too.
#include "core/atomic_writer.h"

namespace vorlex::scenario {

using namespace core;

// The outcome of a save; reason is a short text for the user when ok is false.
using SaveResult = WriteResult;

}  // namespace vorlex::scenario
