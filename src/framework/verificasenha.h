#pragma once

#include "framework/baseforms.h"
#include "framework/conexaologin.h"

#include <QPointer>

class QLabel;
class QLineEdit;

// Asks for a user and password and lets the server judge them; a refusal is told and the
// operator may try again. The caller then applies its own permission check to `Usuario`.
class TF_VerificaSenha : public TFilter5
{
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget *parent = nullptr);

    QLabel *Label3 = nullptr; // "Digite o nome do usuário e a senha"
    QLabel *Label1 = nullptr; // "Usuário"
    QLabel *Label2 = nullptr; // "Senha"
    QLineEdit *Usuario = nullptr;
    QLineEdit *Senha = nullptr;
    ConexaoLogin Database_Login;
    bool Conectou = false;

    void SpeedButton2Click() override;
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern QPointer<TF_VerificaSenha> F_VerificaSenha;
