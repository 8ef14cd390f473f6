-- Demo plant: what the weighing station reads besides the orders: employees' permissions,
-- carcass classification, the lots' users, species and families, box numbering, the store of
-- returns and the livestock parameters.

-- The operator may weigh by hand and automatically; the supervisor only by hand.
INSERT INTO vordo_rh.funcionario
       (id_funcionario, codigo_empresa, nome, username, permite_pesagem_desossa_manual,
        pesagem_desossa_manual, permitir_pesagem_desossa_aut, pesagem_desossa_leitor)
VALUES (1, 1, 'OPERADOR DA DESOSSA', 'OPERADOR',   1, 1, 1, 1),
       (2, 1, 'SUPERVISOR DE TURNO', 'SUPERVISOR', 1, 1, 0, 0);

INSERT INTO vordo_pec.especie_gado (id_especie_gado, descricao, sigla)
VALUES (1, 'BOVINO', 'BOV'),
       (2, 'SUÍNO', 'SUI');

INSERT INTO vordo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, desconto)
VALUES (1, 'MACHO CASTRADO', 'C', 0),
       (2, 'FÊMEA', 'F', 2.5),
       (3, 'MACHO INTEIRO', 'I', 1.5);

INSERT INTO vordo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao)
VALUES (1, 'PADRÃO'),
       (2, 'CONTUSÃO LEVE'),
       (3, 'CONTUSÃO GRAVE');

INSERT INTO vordo_pec.parametros (id_parametros, codigo_empresa, habilitado_ue)
VALUES (1, 1, 0);

-- Lot 1 serves the deboning families with cattle; lot 2 the industrialised lines with both
-- species.
INSERT INTO vordo_pcp.parametro_lote_usuario (id_parametro_lote, usuario)
VALUES (1, 'OPERADOR'), (1, 'SUPERVISOR'),
       (2, 'OPERADOR'), (2, 'SUPERVISOR');

INSERT INTO vordo_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado)
VALUES (1, 1),
       (2, 1), (2, 2);

INSERT INTO vordo_pcp.familia_lote (id_familia, id_parametro_lote)
VALUES (1, 1), (2, 1), (3, 1);

INSERT INTO vordo_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa, formato_numero_caixa,
                                                 imprime_empresa)
VALUES (1, 1, '00000000', 0);

INSERT INTO vordo_ven.parametros (id_parametros, codigo_empresa, almoxarifado_devolucao)
VALUES (1, 1, 20);
