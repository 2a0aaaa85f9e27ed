// MainEditorFactory: makes editor windows for the application controller; main() hands it the editor library's.
#include "core/controller/maineditorfactory.h"

MainEditorFactory::~MainEditorFactory() = default;
