#pragma once

#include "framework/baseforms.h"

#include <QPagedPaintDevice>

#include <functional>

class QToolButton;

// A report the module can show, print or save: it draws all its pages on any paged device
// (a printer, the preview's printer, a PDF writer) and tells how many it drew.
class RelatorioImpresso
{
public:
    virtual ~RelatorioImpresso() = default;
    virtual QString titulo() const = 0;
    // Draws every page; throws DbError when the device cannot be painted on.
    virtual void desenhar(QPagedPaintDevice &dispositivo) = 0;
};

// Writes a report to a PDF file (A4).
void salvarRelatorioPdf(RelatorioImpresso &relatorio, const QString &arquivo);
// Prints a report straight to the default printer, without a dialog.
void imprimirRelatorio(RelatorioImpresso &relatorio);

// The base of the report option windows: "&Visualiza" and "&Imprime" run the descendant's
// handlers, guarded so that a second click while the first is still working does nothing.
class TF_Print_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget *parent = nullptr);
    ~TF_Print_Form5() override;

    QToolButton *B_Visualiza = nullptr;
    QToolButton *B_Imprime = nullptr;
    QToolButton *B_Exportar = nullptr;
    QToolButton *B_Envia = nullptr;
    QToolButton *B_Sair = nullptr;

    // The handlers a descendant binds to the guarded buttons; each gets the clicked button.
    std::function<void(QObject *sender)> EventoVisualizaFilho;
    std::function<void(QObject *sender)> EventoImprimeFilho;
    bool BotaoClicado = false;

    void B_SairClick();
    // Shows a report in the preview window, released afterwards in every outcome.
    void Preview(QObject *sender, RelatorioImpresso &report);

protected:
    // Runs a kept handler under the guard: the field being left is checked first, a second
    // click while one runs is ignored, and the guard is released however the handler ends.
    void cliqueGuardado(QObject *sender, const std::function<void(QObject *)> &handler);
    bool eventFilter(QObject *watched, QEvent *event) override;
};
