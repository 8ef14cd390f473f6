#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QToolButton>

#include <functional>

class QAction;
class QFrame;
class QMenu;
class QPrintDialog;
class QToolBar;
class QVBoxLayout;
class QWidget;

// Registers a check that runs when the operator leaves `control` (Tab, Enter, a click
// elsewhere, or a button that first clears the focused control). The check throws to refuse:
// the error is shown and the focus goes back to the control.
void definirValidacaoSaida(QWidget *control, std::function<void()> check);
// Runs the exit check of `control`, if it has one. False when it refused.
bool validarSaida(QWidget *control);

// Enter seen by a form before its focused control (key preview): a grid moves to its next
// column and keeps the key, a multi-line text takes it, any other control passes the focus on
// and the key is swallowed (true).
bool enterDoFormulario(QWidget *form, QObject *watched, QEvent *event);

// The base of every screen: a white toolbar panel on top, the screen's own content below.
class TF_Global_Form5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    QWidget *Panel_ToolBar = nullptr;
    QWidget *Panel_TopToolBar = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QFrame *Bevel_Panel = nullptr;

    // The area below the toolbar that descendants fill.
    QWidget *conteudo() const { return m_conteudo; }

    // Adds a toolbar button (70 × 26, bold navy text) with the given component name.
    QToolButton *adicionarBotao(const QString &objectName, const QString &caption, const QString &hint);

    // Shows or hides a widget placed on the toolbar (a toolbar hides its widgets through their actions).
    void mostrarNaBarra(QWidget *widget, bool visivel);

    // Clears the focused control so that its exit check runs; false when the check refused.
    bool limparControleAtivo();

private:
    QWidget *m_conteudo = nullptr;
};

// Screens: exit button, Escape closes, Enter moves to the next field.
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton *B_Sair = nullptr;
    QMenu *PopupMenu3 = nullptr;
    QAction *Sair1 = nullptr;

    virtual void B_SairClick();
    void Sair1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Enter handling; true when the key was swallowed.
    virtual bool FormKeyPress(QKeyEvent *event);
};

// Consult screens: search, details, print and chart buttons, ordering by column title.
class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);

    QToolButton *B_Localiza = nullptr;
    QToolButton *b_detalhe = nullptr;
    QToolButton *b_imprime = nullptr;
    QToolButton *b_grafico = nullptr;
    QPrintDialog *PrintDialog1();

    // Clears the focused control; descendants call this first, then search.
    virtual void B_LocalizaClick();

    // Orders the consult statement by `campo` and reopens it.
    void CliqueTitulo(const QString &campo);

protected:
    // The consult statement and how to reopen it, for ordering by column title.
    virtual QString textoConsulta() const { return {}; }
    virtual void definirTextoConsulta(const QString &) {}
    virtual void reabrirConsulta() {}

private:
    QPointer<QPrintDialog> m_printDialog;
};

// Dialogs: OK and Cancela, Enter moves on (also out of multi-line texts), Escape does nothing.
class TFilter5 : public QDialog
{
    Q_OBJECT
public:
    explicit TFilter5(QWidget *parent = nullptr);
    ~TFilter5() override;

    QWidget *Panel_ToolBar = nullptr;
    QToolButton *SpeedButton2 = nullptr; // &OK
    QToolButton *SpeedButton1 = nullptr; // &Cancela

    QWidget *conteudo() const { return m_conteudo; }

    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    virtual bool FormKeyPress(QKeyEvent *event);
    bool m_keyPreview = true;

private:
    QWidget *m_conteudo = nullptr;
};

// Rewrites a consult statement so that it is ordered by `campo` (see CliqueTitulo).
QString ordenarConsultaPorCampo(const QString &sql, const QString &campo);
