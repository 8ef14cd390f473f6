#pragma once

#include "framework/baseforms.h"
#include "framework/conexaologin.h"

class QLabel;
class QLineEdit;

// The layout of the supervisor logins: user and password, checked by a login of their own.
class TCF_Login : public TFilter5
{
    Q_OBJECT
public:
    explicit TCF_Login(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *Label3 = nullptr; // "Digite o nome e a Senha do Usuário"
    QLabel *Label1 = nullptr; // "Usuário"
    QLabel *Label2 = nullptr; // "Senha"
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    ConexaoLogin Database_Login;
};

// The supervisor's consent to a weight the station refused: the dialog closes either way and
// `Conected` tells whether the server accepted the login.
class TF_LoginLiberacaoPesagemDesossa : public TCF_Login
{
    Q_OBJECT
public:
    explicit TF_LoginLiberacaoPesagemDesossa(QWidget *parent = nullptr);

    bool Conected = false;
    QString Username;
    qint64 UserCode = 0;

    void B_OkClick();
    void B_CancelClick();
    void SpeedButton2Click() override { B_OkClick(); }
    void SpeedButton1Click() override { B_CancelClick(); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool FormKeyPress(QKeyEvent *event) override;
};

// Forces the text typed into `edit` to lower (or upper) case as it is typed.
void forcarCaixa(QLineEdit *edit, bool maiusculas);
