#pragma once

#include "framework/baseforms.h"
#include "framework/pesquisasql.h"
#include "plugin/dataset.h"

#include <QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;

enum class pgStyle { pgSingle, pgWordSearch };

// The grid search dialog: lists the rows of a caller's select, narrows them by a word typed
// into a chosen column, and returns one column of the picked row. A module-wide instance,
// reused for every search.
class TF_PesquisaGlobal5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    QToolButton *B_OK = nullptr;
    QToolButton *B_Cancela = nullptr;
    QToolButton *B_Localiza = nullptr; // "&Pesquisar" (B_Pesquisa) in the second variant
    QToolButton *B_Tabela = nullptr;
    QWidget *Panel1 = nullptr;
    QLineEdit *Word_Search = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QRadioButton *RadioMaiuscula = nullptr;
    QRadioButton *RadioMinuscula = nullptr;
    QRadioButton *RadioIdentico = nullptr;
    QTableView *DBGrid1 = nullptr;
    QAction *Pesquisar1 = nullptr;
    QAction *OK1 = nullptr;
    QAction *Cancela1 = nullptr;
    QAction *Localizar1 = nullptr;
    Dataset Query;

    // `colunaResultado`, `operadorPadrao` and `colunaPadrao` are 1-based. `resultado` is Null
    // when the operator cancels. True when a row was picked.
    bool Open(const QString &sql, int colunaResultado, QVariant &resultado, const QString &colunaOrdem, pgStyle estilo,
              int operadorPadrao, int colunaPadrao);

    void B_LocalizaClick();
    void CliqueTitulo(int coluna);

protected:
    enum class Variante { Grade5, Pesquisa2 };
    TF_PesquisaGlobal5(Variante variante, QWidget *parent);
    bool abrir(const QString &sql, int colunaResultado, QVariant &resultado, const QString &colunaOrdem, pgStyle estilo,
               int operadorPadrao, int colunaPadrao);
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montar();
    void reabrir();
    Variante m_variante;
    QStringList m_colunas; // the statement's columns as the server names them
    int m_colunaResultado = 1;
};

// The same grid search without an ordering argument, with its own operator order; a search
// never closes it by itself.
class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
    QToolButton *B_Pesquisa = nullptr;
    bool Open(const QString &sql, int colunaResultado, QVariant &resultado, pgStyle estilo, int operadorPadrao,
              int colunaPadrao);
};

// The search over a statement the caller prepared with the parameter :WordSearch; keeps every
// column of the picked row.
class TF_PesquisaGlobal : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    QToolButton *B_OK = nullptr;
    QToolButton *B_Cancela = nullptr;
    QToolButton *B_Pesquisa = nullptr;
    QWidget *Panel1 = nullptr;
    QLineEdit *Word_Search = nullptr;
    QComboBox *RadioGroup1 = nullptr; // "Conteúdo", "Iniciado por", "Terminado por"
    QTableView *DBGrid1 = nullptr;
    Dataset Query;
    int ResultColumn = 1;   // 1-based
    bool WordSearch = true; // whether the word search shows

    bool Executar(QVariant &resultado);
    void B_PesquisaClick();
    // The columns of the row picked last, 1-based.
    QVariant GetResults(int coluna) const;
    int ResultCount() const { return int(m_resultados.size()); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QVariantList m_resultados;
};

struct TParametrosPesquisa
{
    QString sql;
    bool multiplaSelecao = true;
    QString colunaAtivo; // a column whose 'S'/'1'/'A' marks an active row; empty for none
    int colunaResultado = 1;
};

// Picks one or several rows for a report filter.
class TF_PesquisaGlobal5Report : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);

    QToolButton *B_OK = nullptr;
    QToolButton *B_Cancela = nullptr;
    QToolButton *B_MarcarTodos = nullptr;
    QToolButton *B_DesmarcarTodos = nullptr;
    QToolButton *B_Inverter = nullptr;
    QComboBox *cmbSituacao = nullptr; // "Todos", "Ativos", "Inativos"
    QTableView *DBGrid1 = nullptr;
    Dataset Query;

    // The values of the result column of the ticked rows (the current row when none is ticked).
    QVariantList Open(const TParametrosPesquisa &parametros);

    void marcar(int modo); // 0 untick, 1 tick, 2 invert (visible rows)

private:
    void filtrar();
    QStandardItemModel *m_modelo = nullptr;
    TParametrosPesquisa m_parametros;
};

// The module-wide instances, created at load and freed at exit.
extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
