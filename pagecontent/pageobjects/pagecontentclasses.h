// The page-object classes of the page content: registered by class name so that note content recreates them.
#pragma once

class PageObjectFactory;

// Registers the annotation, the nested rich-text box, the paint canvas and the Flash movie with the factory.
void registerPageContentClasses(PageObjectFactory &factory);
