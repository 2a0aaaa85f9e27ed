// Which program's build of the control set runs in this process: the editor's or the eBook reader's.
#pragma once

// The reader carries its own build of the base form, the theme and some controls; they behave as the editor's
// except where the reader's build differs, and each difference asks this switch. The program sets it once at
// start, before it creates any window; it defaults to the editor's build.
enum class TControlsBuild { Editor, Reader };

TControlsBuild ControlsBuild();
void SetControlsBuild(TControlsBuild build);

inline bool isReaderBuild()
{
    return ControlsBuild() == TControlsBuild::Reader;
}
