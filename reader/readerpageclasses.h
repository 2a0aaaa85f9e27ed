// The page-object classes the reader registers: note pages show annotations, text boxes, paintings and movies.
#pragma once

class PageObjectFactory;

// Registers the page content's classes but the drawing; controls of any class the reader does not register
// (drawings, legacy doodles) are left out of the page.
void registerReaderPageClasses(PageObjectFactory &factory);
