#pragma once

#include "plugin/database.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// Recurring database chores of every screen. Each routine runs its own statement on the
// module's connection (or the one given) and releases it on every path.

QString usuarioAtual(Database &db = dataBase());
int empresaAtual(Database &db = dataBase());
QDateTime dataHoraServidor(Database &db = dataBase());
double proximoSequencial(const QString &sequencia, Database &db = dataBase());

// `tabela`, `expressao`, `campoChave` and `condicao` come from the program's own constants;
// the key value is always bound.
QVariant buscarValor(const QString &tabela, const QString &expressao, const QString &campoChave,
                     const QVariant &valorChave, const QString &condicao = {}, Database &db = dataBase());
QVariant valorConfiguracao(const QString &coluna, Database &db = dataBase());
QString nomeEmpresa(double codigo, Database &db = dataBase());
// The company logo as stored (an image file's bytes); empty when there is none or on any error.
QByteArray logotipoEmpresaDados(Database &db = dataBase());

void limparClausulaIn(int chave, Database &db = dataBase());
void incluirClausulaIn(int chave, const QVariant &valor, Database &db = dataBase());
void registrarUsoLayout(Database &db, double idLayoutExp);

// A record held in memory by a screen while it is edited (the rows a grid keeps before they
// are written in one transaction).
struct RegistroEmEdicao
{
    enum class Estado { Consulta, Edicao, Insercao };
    Estado estado = Estado::Consulta;
    QSqlRecord original;        // values as read (edit) or empty (insert)
    QSqlRecord atual;           // values as edited
    QStringList blobsAlterados; // large-object fields marked modified
};
bool registroAlterado(const RegistroEmEdicao *registro);

// The terminal's name: the remote-desktop client name when it is usable, else the computer
// name (at most 15 characters), upper case.
QString obterNomeTerminal();
QString obterNomeTerminal(const QString &clientName, const QString &computerName);

// Registers an RFID tag seen for the first time, binds it to the first non-zero of slaughter
// record, lot and carcass weighing (only while that link is still empty), or, with all three 0,
// releases it.
void vincularTagRfid(const QString &tag, double idCarcacaPesagem, double banda, double idLoteEntrada,
                     double idRegistroAbate, double codigoEmpresa, Database &db = dataBase());

QString substituirTexto(const QString &texto, const QString &procurado, const QString &novo);
QString substituirNoSQL(const QString &sql, const QString &procurado, const QString &novo);
QString hexParaTexto(const QString &hex);

// Process-wide short date format.
inline constexpr const char *kFormatoData = "dd/MM/yyyy";
