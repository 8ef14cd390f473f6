#pragma once

#include "framework/baseforms.h"
#include "framework/tabelacache.h"

#include <QVector>

#include <functional>

class QAbstractItemView;

// State of one component saved by the read-only mode.
struct TSavedObject
{
    QObject *SavedObject = nullptr;
    QString SavedClass;
    bool Enabled = true;
    bool ReadOnly = false;
    std::function<void()> OnShow;
    int editTriggers = 0; // how the grid edited before it was made read-only
};

// Base of the screens that edit one record of a query held in cached updates: rights from the
// database, read-only mode for users who may not update, a close check for unsaved changes
// and one transaction per save or delete.
class TF_DetailGrid5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);

    QToolButton *B_Novo = nullptr;
    QToolButton *B_Grava = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Novo1 = nullptr;
    QAction *Grava1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QAction *Adiciona1 = nullptr;
    QAction *Modifica1 = nullptr;
    QAction *Exclui1 = nullptr;

    TabelaCache *MainTable = nullptr;
    QWidget *FirstTabField = nullptr;
    std::function<void(int)> OnCommit;
    std::function<void()> OnCancel;
    std::function<void()> OnShow;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    bool SaveObjectsNow = false;
    QVector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;

    static constexpr int kMaxSavedObjects = 513;

    int NovoRegistro(TabelaCache *tabela);
    int AlteraRegistro(TabelaCache *tabela);
    // `resposta` stands for the operator's answer when not asking: only mrYes (6) deletes.
    void ExcluiRegistro(TabelaCache *tabela, bool perguntar, int resposta);
    int ConsultaRegistro(TabelaCache *tabela);

    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    // Lets the focused control run its exit check and gives the focus back; false when it refused.
    bool ExecutaOnExit();

    virtual void B_NovoClick();
    virtual void B_GravaClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool FormKeyPress(QKeyEvent *event) override;
    void FormActivate();

private:
    void verificarPermissoes(TabelaCache *tabela);
    void desfazerSomenteLeitura();
    void FormShow();
};
