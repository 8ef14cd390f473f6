#pragma once

#include <QString>

class QWidget;

// The system message boxes of the module, with its captions. Every screen goes through these
// (the station's large messages are separate dialogs).
void caixaErro(QWidget *parent, const QString &texto);
void caixaAviso(QWidget *parent, const QString &texto);
void caixaInformacao(QWidget *parent, const QString &texto);
// Yes/No question; true for Yes.
bool caixaConfirmacao(QWidget *parent, const QString &texto);
