// PageObjectFactory: creates page objects by class name from the classes a program registers.
#pragma once

#include "platform/richtext/pageobject.h"

#include <QHash>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

class PageWidget;
class QWidget;

struct PageClass
{
    QString className;
    std::function<std::unique_ptr<PageObject>()> create;
    // The live widget the editor places over an object of the class; none: the object is only painted.
    std::function<PageWidget *(const std::shared_ptr<PageObject> &object, QWidget *parent)> createWidget = {};
};

// Only registered classes are ever made: a stream naming any other class gives an UnknownPageObject that keeps
// its bytes. Each program registers its own classes at start (the reader fewer than the editor) on instance().
class PageObjectFactory
{
public:
    static PageObjectFactory &instance();

    void RegisterPageClasses(std::initializer_list<PageClass> classes);
    bool isRegistered(const QString &className) const;
    // Whether stand-ins of unknown classes are shown (the editor) or left out (the reader).
    void setShowUnknown(bool show) { m_showUnknown = show; }

    // The object of the class, loaded from the stream; a placeholder keeping the stream when the class is not
    // registered or its object does not accept the stream.
    std::shared_ptr<PageObject> create(const QString &className, const QByteArray &stream) const;

    // The live widget for an object of a registered class with a widget; null for every other object.
    PageWidget *createWidget(const std::shared_ptr<PageObject> &object, QWidget *parent) const;

private:
    QHash<QString, PageClass> m_classes;
    bool m_showUnknown = true;
};
