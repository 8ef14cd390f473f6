/*
 * Shows modal message boxes through one shared helper; each call blocks until the operator
 * answers, and only the question passes the answer back.
 */
#include "framework/caixas.h"

#include <QApplication>
#include <QMessageBox>

namespace {
int mostrar(QWidget *parent, QMessageBox::Icon icon, const QString &titulo, const QString &texto,
            QMessageBox::StandardButtons botoes)
{
    QMessageBox box(icon, titulo, texto, botoes, parent);
    box.setObjectName(QStringLiteral("caixaMensagem"));
    // Takes one level off the override cursor, so a wait cursor set by the caller does not stay
    // over the box; it is not set again afterwards.
    QApplication::restoreOverrideCursor();
    return box.exec();
}
} // namespace

void caixaErro(QWidget *parent, const QString &texto)
{
    mostrar(parent, QMessageBox::Critical, QObject::tr("Erro"), texto, QMessageBox::Ok);
}

void caixaAviso(QWidget *parent, const QString &texto)
{
    mostrar(parent, QMessageBox::Warning, QObject::tr("Atenção"), texto, QMessageBox::Ok);
}

void caixaInformacao(QWidget *parent, const QString &texto)
{
    mostrar(parent, QMessageBox::Information, QObject::tr("Informação"), texto, QMessageBox::Ok);
}

bool caixaConfirmacao(QWidget *parent, const QString &texto)
{
    // Escape counts as No, so only an explicit Yes gives true.
    return mostrar(parent, QMessageBox::Question, QObject::tr("Confirmação"), texto,
                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
