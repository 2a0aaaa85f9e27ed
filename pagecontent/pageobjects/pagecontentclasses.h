// The page-object classes of the page content: registered by class name so that note content recreates them.
#pragma once

class PageObjectFactory;

// Registers the annotation, the nested rich-text box, the paint canvas and the Flash movie with the factory.
void registerPageContentClasses(PageObjectFactory &factory);
// Registers the embedded drawing ("TZarnDTP") and the live editing widgets of drawings, paintings, annotations
// and nested boxes. Only the editor calls it: the reader shows a page that embeds a drawing without it, and makes
// its own read-only widgets.
void registerEditorPageContentClasses(PageObjectFactory &factory);
