/*
 * Runs a modal window over one record of a TabelaCache. NovoRegistro, AlteraRegistro and
 * ConsultaRegistro set MainTable, prepare the window and block in exec(); ExcluiRegistro works on
 * the table without running the window. Saving goes through Grava, from the buttons or from the
 * question asked on close, after ExecutaOnExit has let the focused control check its value. For a
 * user without update rights AlteraRegistro only raises SaveObjectsNow: FormActivate does the
 * locking once the window is shown and records in SavedObjects what NovoRegistro later needs to
 * undo it.
 */
#include "framework/detailgrid5.h"

#include "framework/caixas.h"
#include "framework/mensagempadrao.h"
#include "plugin/errorhook.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QWidgetAction>

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Novo = adicionarBotao(QStringLiteral("B_Novo"), tr("&Novo"), tr("Gravar e inserir um registro"));
    B_Grava = adicionarBotao(QStringLiteral("B_Grava"), tr("&Grava"), tr("Gravar e fechar a tela"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->addAction(tr("&Novo"));
    Novo1->setObjectName(QStringLiteral("Novo1"));
    Novo1->setShortcut(QKeySequence(Qt::Key_Insert));
    Grava1 = PopupMenu1->addAction(tr("&Grava"));
    Grava1->setObjectName(QStringLiteral("Grava1"));
    Grava1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addAction(Sair1);
    // An action that sits only in a popup menu does not answer its shortcut while the menu is
    // closed; adding it to the window makes Insert and Ctrl+S work at once.
    for (QAction *a : {Novo1, Grava1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    // For the descendants' grids; no action at this level.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = PopupMenu2->addAction(tr("&Adiciona"));
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    // Same key as Novo1. These actions are not added to the window, otherwise Qt would find Insert
    // ambiguous and trigger neither.
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addAction(tr("&Modifica"));
    Modifica1->setObjectName(QStringLiteral("Modifica1"));
    Modifica1->setShortcut(QKeySequence(Qt::Key_Return));
    Exclui1 = PopupMenu2->addAction(tr("&Exclui"));
    Exclui1->setObjectName(QStringLiteral("Exclui1"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));

    connect(B_Novo, &QToolButton::clicked, this, [this] { guarded([this] { B_NovoClick(); }); });
    connect(B_Grava, &QToolButton::clicked, this, [this] { guarded([this] { B_GravaClick(); }); });
    // The menu and the shortcuts press the button, so they share its guarded path, and click()
    // does nothing while the button is disabled.
    connect(Novo1, &QAction::triggered, B_Novo, &QToolButton::click);
    connect(Grava1, &QAction::triggered, B_Grava, &QToolButton::click);

    // Empty defaults let OnCommit be called without a test; calling an empty std::function throws.
    // OnShow is tested before its calls because FormActivate clears it.
    OnCommit = [](int) {};
    OnCancel = [] {};
    OnShow = [this] { FormShow(); };
    FirstTabField = QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget())
                        ? QApplication::focusWidget()
                        : nullptr;
}

void TF_DetailGrid5::FormShow()
{
    // A disabled or hidden field is passed over and the focus stays where it is.
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible())
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    // OnShow must run before FormActivate, which in read-only mode moves it into SavedObjects and
    // leaves it empty.
    if (OnShow)
        OnShow();
    FormActivate();
}

bool TF_DetailGrid5::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return TF_Single_Form5::event(event);
}

void TF_DetailGrid5::verificarPermissoes(TabelaCache *tabela)
{
    MainTable = tabela;
    // The flags are restrictions, not rights: NULL becomes 0, and only 1 forbids. A row of 0, 1, 0
    // sets NO_Update alone.
    Query q(QStringLiteral("SELECT COALESCE(pkg_vordo.get_no_insert(), 0) AS no_insert,"
                           " COALESCE(pkg_vordo.get_no_update(), 0) AS no_update,"
                           " COALESCE(pkg_vordo.get_no_delete(), 0) AS no_delete"));
    q.first();
    NO_Insert = q.integer(QStringLiteral("no_insert")) == 1;
    NO_Update = q.integer(QStringLiteral("no_update")) == 1;
    NO_Delete = q.integer(QStringLiteral("no_delete")) == 1;
}

void TF_DetailGrid5::desfazerSomenteLeitura()
{
    // Entry 0 is the form itself and carries only the OnShow handler, so the loop over components
    // starts at 1.
    if (!SavedObjects.isEmpty() && SavedObjectsCount > 0)
        OnShow = SavedObjects[0].OnShow;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject &s = SavedObjects[i];
        if (auto *botao = qobject_cast<QAbstractButton *>(s.SavedObject))
            botao->setEnabled(s.Enabled);
        else if (auto *item = qobject_cast<QAction *>(s.SavedObject))
            item->setEnabled(s.Enabled);
        else if (auto *grade = qobject_cast<QAbstractItemView *>(s.SavedObject))
            grade->setEditTriggers(QAbstractItemView::EditTriggers(s.editTriggers));
    }
    SavedObjectsCount = 0;
    SavedObjects.clear();
}

void TF_DetailGrid5::FormActivate()
{
    // Both showEvent and window activation call this. The flag, cleared at the end, makes the
    // locking run once; a second pass would save the already disabled states as the originals.
    if (!SaveObjectsNow)
        return;
    SavedObjects.clear();
    TSavedObject mostrar;
    mostrar.SavedObject = this;
    mostrar.SavedClass = QString::fromLatin1(metaObject()->className());
    mostrar.OnShow = OnShow;
    SavedObjects.append(mostrar);
    OnShow = nullptr;
    for (QObject *o : findChildren<QObject *>()) {
        // The form's own entry counts towards the limit, so with 513 at most 512 components are
        // saved and locked; those beyond it stay as they are.
        if (SavedObjects.size() >= kMaxSavedObjects)
            break;
        TSavedObject s;
        s.SavedObject = o;
        s.SavedClass = QString::fromLatin1(o->metaObject()->className());
        // B_Sair here and Sair1 below are left enabled so that the operator can still leave a
        // locked window.
        if (auto *botao = qobject_cast<QToolButton *>(o); botao && botao != B_Sair) {
            s.Enabled = botao->isEnabled();
            botao->setEnabled(false);
        } else if (auto *item = qobject_cast<QAction *>(o); item && item != Sair1 &&
                                                            !qobject_cast<QWidgetAction *>(o) && !item->isSeparator() &&
                                                            !qobject_cast<QToolBar *>(item->parent())) {
            s.Enabled = item->isEnabled();
            item->setEnabled(false);
        } else if (auto *grade = qobject_cast<QAbstractItemView *>(o)) {
            s.ReadOnly = grade->editTriggers() == QAbstractItemView::NoEditTriggers;
            s.editTriggers = int(grade->editTriggers());
            grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else {
            continue;
        }
        SavedObjects.append(s);
    }
    SavedObjectsCount = int(SavedObjects.size());
    SaveObjectsNow = false;
}

int TF_DetailGrid5::NovoRegistro(TabelaCache *tabela)
{
    verificarPermissoes(tabela);
    // The lock must be undone before exec(), so that showEvent finds OnShow restored. With
    // SaveObjectsNow off, a new record is not locked even when NO_Update is set.
    desfazerSomenteLeitura();
    SaveObjectsNow = false;
    Novo();
    const int resultado = exec();
    // A table still in editing after the window closes is taken out of it, so the caller does not
    // get it back half edited.
    if (MainTable && MainTable->editando())
        MainTable->Cancel();
    return resultado;
}

int TF_DetailGrid5::AlteraRegistro(TabelaCache *tabela)
{
    verificarPermissoes(tabela);
    // An earlier read-only showing left OnShow empty; it is taken back from entry 0 so that this
    // showing runs it too.
    if (!OnShow && SavedObjectsCount > 0)
        OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    const int resultado = exec();
    if (MainTable && MainTable->editando())
        MainTable->Cancel();
    return resultado;
}

void TF_DetailGrid5::ExcluiRegistro(TabelaCache *tabela, bool perguntar, int resposta)
{
    if (perguntar)
        resposta = caixaConfirmacao(this, tr("Deseja excluir registro?")) ? mrYes : mrNo;
    // Without asking, the caller's value decides: 6 (mrYes) deletes, anything else returns before
    // the table is touched.
    if (resposta != mrYes)
        return;
    MainTable = tabela;
    try {
        Transaction tx(MainTable->database());
        MainTable->Delete();
        MainTable->ApplyUpdates();
        // OnCommit runs inside the transaction, before commit(): if it throws, the commit is not
        // reached, the pending updates are cancelled and the error goes on to the caller.
        OnCommit(1);
        tx.commit();
    } catch (...) {
        Cancela();
        throw;
    }
    MainTable->CommitUpdates();
}

int TF_DetailGrid5::ConsultaRegistro(TabelaCache *tabela)
{
    MainTable = tabela;
    // The previous states are kept rather than assuming true, since read-only mode may already
    // have disabled these controls.
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    for (QToolButton *b : {B_Grava, B_Novo})
        b->setEnabled(false);
    for (QAction *a : {Grava1, Novo1})
        a->setEnabled(false);
    const int resultado = exec();
    B_Grava->setEnabled(grava);
    B_Novo->setEnabled(novo);
    Grava1->setEnabled(grava1);
    Novo1->setEnabled(novo1);
    return resultado;
}

void TF_DetailGrid5::Novo()
{
    if (MainTable)
        MainTable->Insert();
}

void TF_DetailGrid5::Altera()
{
    if (MainTable)
        MainTable->Edit();
}

void TF_DetailGrid5::Grava()
{
    if (!MainTable)
        return;
    try {
        Transaction tx(MainTable->database());
        MainTable->Post();
        MainTable->ApplyUpdates();
        // The argument tells the handler what happened: 0 for a save, 1 for a delete. An exception
        // here also prevents the commit.
        OnCommit(0);
        tx.commit();
    } catch (...) {
        // Back to editing, so the operator can correct the record and save again.
        Altera();
        throw;
    }
    // Reached only after the database commit succeeded; on failure the cached changes are still
    // there to be saved again.
    MainTable->CommitUpdates();
}

void TF_DetailGrid5::Cancela()
{
    if (MainTable)
        MainTable->CancelUpdates();
}

bool TF_DetailGrid5::ExecutaOnExit()
{
    QWidget *focado = QApplication::focusWidget();
    // With the focus nowhere or in another window there is no control of this form to check, which
    // counts as accepted.
    if (!focado || focado->window() != this)
        return true;
    const bool ok = limparControleAtivo();
    // The exit check may have disabled or hidden the control, in which case the focus is not given
    // back.
    if (focado->isEnabled() && focado->isVisible())
        focado->setFocus(Qt::OtherFocusReason);
    return ok;
}

void TF_DetailGrid5::B_NovoClick()
{
    if (!ExecutaOnExit())
        return;
    // If the save throws, Novo is not reached and the operator stays on the record that failed.
    Grava();
    Novo();
    if (OnShow)
        OnShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    if (!ExecutaOnExit())
        return;
    Grava();
    close();
}

void TF_DetailGrid5::closeEvent(QCloseEvent *event)
{
    // With NO_Update set the window closes without a question.
    if (MainTable && !NO_Update) {
        // The exit check comes first, so a value still being typed is checked before the table is
        // tested for changes; a refusal keeps the window open.
        if (MainTable->editando() && !ExecutaOnExit()) {
            event->ignore();
            return;
        }
        if (MainTable->CachedUpdates() &&
            (MainTable->UpdatesPending() || registroAlterado(MainTable->registroAtual()))) {
            // Three answers: the system's question box with Cancel.
            QMessageBox pergunta(QMessageBox::Question, windowTitle(), tr("Dados alterados. Deseja gravar o registro?"),
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
            pergunta.setObjectName(QStringLiteral("caixaMensagem"));
            QApplication::restoreOverrideCursor();
            switch (pergunta.exec()) {
            case QMessageBox::Cancel:
                event->ignore();
                return;
            case QMessageBox::Yes:
                try {
                    Grava();
                } catch (...) {
                    // The exception is reported here because it must not pass through Qt's event
                    // handling. The window stays open, with the record back in editing by Grava.
                    event->ignore();
                    reportCurrentException();
                    return;
                }
                break;
            default:
                Cancela();
                break;
            }
        }
    }
    TF_Single_Form5::closeEvent(event);
}

bool TF_DetailGrid5::FormKeyPress(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    QWidget *focado = QApplication::focusWidget();
    if (!focado)
        return false;
    // Only grids of the table kind and multi-line texts keep Enter; every other control passes it on.
    if (qobject_cast<QTableView *>(focado) || qobject_cast<QTextEdit *>(focado) ||
        qobject_cast<QPlainTextEdit *>(focado))
        return TF_Single_Form5::FormKeyPress(event);
    // List and tree views are not QTableView, so Enter leaves them as it leaves a plain field.
    focusNextChild();
    return true;
}
