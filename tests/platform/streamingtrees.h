// Component trees built value by value for the stream tests (the same content as the hand-spelled fixtures).
#pragma once

#include "platform/streaming/streamcomponent.h"

// The tree StreamFixtures::everyValueType() spells.
StreamComponent everyValueTypeTree();
