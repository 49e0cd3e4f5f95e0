// Drives the real calculator window in tests: finds its controls by name, types and clicks.
#pragma once

#include "app/mainform.h"
#include "panels/field.h"
#include "panels/panel.h"

#include <QPushButton>
#include <QTest>

#include <memory>

// The offscreen platform can neither raise a menu nor grab the keyboard for it, and says so at
// every menu; neither is about the calculator. While one lives, those warnings are dropped.
class QuietMenuPlatform {
public:
    QuietMenuPlatform() { s_handler = qInstallMessageHandler(dropNoise); }
    ~QuietMenuPlatform() { qInstallMessageHandler(s_handler); }
    Q_DISABLE_COPY_MOVE(QuietMenuPlatform)

private:
    static void dropNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg &&
            (message == u"This plugin does not support raise()" ||
             message == u"This plugin does not support grabbing the keyboard"))
            return;
        s_handler(type, context, message);
    }
    static inline QtMessageHandler s_handler = nullptr;
};

class FormDriver {
public:
    static constexpr int kExposeTimeoutMs = 60000;

    FormDriver()
        : m_form(std::make_unique<app::MainForm>())
    {
        m_form->show();
        // A window manager starting on a loaded machine may take longer than Qt's five seconds
        // to map the first window; the wait still ends as soon as it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get(), kExposeTimeoutMs));
    }

    app::MainForm* form() const { return m_form.get(); }

    panels::Field* field(const QString& name) const
    {
        auto* found = m_form->findChild<panels::Field*>(name);
        if (!found)
            qFatal("no field %s", qPrintable(name));
        return found;
    }

    QPushButton* button(const QString& name) const
    {
        auto* found = m_form->findChild<QPushButton*>(name);
        if (!found)
            qFatal("no button %s", qPrintable(name));
        return found;
    }

    QString text(const QString& name) const { return field(name)->text(); }
    void setText(const QString& name, const QString& text) const { field(name)->setText(text); }
    // The texts of fields at once, in the order of their names (for instance a panel's
    // fieldNames).
    void setTexts(const QStringList& names, const QStringList& texts) const
    {
        for (qsizetype i = 0; i < names.size(); ++i)
            setText(names[i], texts[i]);
    }
    QStringList texts(const QStringList& names) const
    {
        QStringList all;
        for (const QString& name : names)
            all << text(name);
        return all;
    }

    // Puts the panel's worked example into its fields; solved, with the result in its field.
    void enterExample(const panels::Panel* panel, bool solved = false) const
    {
        const fields::WorkedExample& example = panel->example();
        for (qsizetype i = 0; i < panel->fields().size(); ++i) {
            const bool result = solved && i == example.target;
            panel->fields()[i]->setText(
                QString::fromUtf16(result ? example.result : example.texts[i]));
        }
    }

    void click(const QString& name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Enter in a field, as the user presses it: the field has the focus first.
    void enter(const QString& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::Key key = Qt::Key_Return) const
    {
        field(name)->setFocus();
        QTest::keyClick(field(name), key, modifiers);
    }

    QString focusName() const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    // True when the field has the focus, its whole text selected and the caret at the start.
    bool focusedAndSelected(const QString& name) const
    {
        const panels::Field* f = field(name);
        return f->hasFocus() && f->selectedText() == f->text() && f->cursorPosition() == 0 &&
               (f->text().isEmpty() || f->hasSelectedText());
    }

private:
    std::unique_ptr<app::MainForm> m_form;
};
