// Which program's build of the control set runs in this process.
#include "ui/controlsbuild.h"

namespace {

TControlsBuild currentBuild = TControlsBuild::Editor;

} // namespace

TControlsBuild ControlsBuild()
{
    return currentBuild;
}

void SetControlsBuild(TControlsBuild build)
{
    currentBuild = build;
}
