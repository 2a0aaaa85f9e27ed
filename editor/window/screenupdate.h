// BeginScreenUpdate and EndScreenUpdate: one process-wide pair that holds back painting of every window during a
// rebuild.
#pragma once

// Calls nest; the outermost Begin stops the painting of all top-level windows and the matching End lets them
// paint again. An End without a Begin resets the count.
void BeginScreenUpdate();
void EndScreenUpdate();
int screenUpdateDepth();
