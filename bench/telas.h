#pragma once
// What the benchmarks of the real screens share: the demo terminal's ports as quiet
// pseudo-terminals, the station set up as its tests set it up, and a watch that ends the run
// when a dialog would stop it.

#include "plugin/database.h"
#include "plugin/utilities.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

#include <pty.h>
#include <termios.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

// The terminal's COM1 (its scale) and COM2 (its reader) as pseudo-terminals, so the station
// opens its ports without warnings. The descriptors stay open for the whole run; what is written
// on a master side reaches the station as its device's bytes.
struct Portas
{
    int balanca = -1, leitor = -1;
};
inline Portas portasQuietas()
{
    Portas mestres;
    QSettings ini(pastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Portas"));
    for (const char *porta : {"COM1", "COM2"}) {
        int mestre = -1, escravo = -1;
        char nome[256] = {};
        termios modo{};
        cfmakeraw(&modo);
        if (openpty(&mestre, &escravo, nome, &modo, nullptr) == 0) {
            ini.setValue(QString::fromLatin1(porta), QString::fromLocal8Bit(nome));
            (qstrcmp(porta, "COM1") == 0 ? mestres.balanca : mestres.leitor) = mestre;
        }
    }
    ini.endGroup();
    return mestres;
}

// The station as its tests set it up: every entry mode allowed to the operator, no stock control.
inline void prepararDemo(Database &db)
{
    for (const char *sql :
         {"UPDATE vordo_pcp.linha_producao SET forma_entrada_padrao = 'B', permitir_subst_mp_ent_prod = 0",
          "UPDATE vordo_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1,"
          " permitir_pesagem_desossa_aut = 1, pesagem_desossa_leitor = 1 WHERE username = 'OPERADOR'",
          "UPDATE vordo.config_vordo SET versao_controle_estoque = 1, utiliza_rendimento = 0",
          "UPDATE vordo_pcp.parametros SET utiliza_controle_producao = 1, reclas_produtos_entr_desossa = 0,"
          " exige_produto_materia_prima_op = 0",
          "UPDATE vordo_pcp.ordem_producao SET situacao = 'P', quantidade = 12000 WHERE id_ordem_producao = 1"})
        execSql(QString::fromUtf8(sql), {}, db);
}

// Any dialog that stops the screen ends the benchmark with its text: the figures would be wrong.
inline void vigiarCaixas(const char *programa)
{
    auto *vigia = new QTimer(qApp);
    QObject::connect(vigia, &QTimer::timeout, [programa] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            const auto *caixa = qobject_cast<QMessageBox *>(w);
            std::fprintf(stderr, "%s: a dialog stopped the run: %s %s\n", programa, qPrintable(w->windowTitle()),
                         caixa ? qPrintable(caixa->text()) : "");
            std::exit(2);
        }
    });
    vigia->start(200);
}

} // namespace bench
