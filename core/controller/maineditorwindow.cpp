// MainEditorWindow: what the application controller asks of an editor window; the editor library implements it.
#include "core/controller/maineditorwindow.h"

MainEditorWindow::~MainEditorWindow() = default;
