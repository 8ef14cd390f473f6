#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QMenu;
class QTextEdit;
class QToolButton;

// The borderless error dialog. `Translate` is the module's error hook: it asks the database
// for the operator text of a raw error and shows it, keeping the raw text for support.
class TF_Erro : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    QTextEdit *Memo1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Copiarinformaestcnicas1 = nullptr;
    QAction *Fechar1 = nullptr;

    QString sMensagemTecnica;

    void Translate(const QString &mensagem);
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // The text the database keeps for a raw error; the raw text itself when the translation
    // cannot be read (a lost connection must not hide the error).
    static QString traduzirMensagem(const QString &mensagem);
    // The first line of a message that is not blank, for a box that has room for one line.
    static QString mensagemDeUmaLinha(const QString &mensagem);

private:
    void processarContabilizacao();
};
