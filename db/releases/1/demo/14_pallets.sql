-- Demo plant: pallets and grouped loads at the deboning station (order 1, family 1).
--   P1   ordinary pallet of three forequarter boxes (00010540 … 00010542), fed into order 1
--        at once in the reader mode
--   P2   ordinary pallet whose middle box (00010544) expired yesterday: nothing of it is fed
--   P3   tendal pallet of three boxes of 10, 20 and 30 kg of the tendal forequarter, weighed
--        as one load in the reader-and-scale mode (66 kg on the scale: 11, 22 and 33 kg)
--   OP00000000100001007  production table 1's open stock of trimmings 1007: boxes of 12 and
--        15 kg; a weighing of 20 kg takes both and leaves a new box of 7 kg in stock
--   RP00000000300001007  the same received in reception 3
INSERT INTO vordo_ven.linha (sequencial_linha, descricao, origem)
VALUES (1, 'BOVINOS DESOSSA', 'D'),
       (2, 'TENDAL', 'T');

INSERT INTO vordo_ven.produto
       (sequencial_produto, codigo_produto, descricao, codigo_material, forma_movimentacao, tipo_classificacao,
        peso_bruto, dias_validade, tara_carretilha, tara_gancheira, sequencial_linha)
VALUES (14, 1007, 'RETALHO DIANTEIRO BOVINO', 1007, NULL, 'CSO', 15.000, 7, 0, 0, 1),
       (15, 1008, 'DIANTEIRO TENDAL',         1008, NULL, 'CCO', 25.000, 7, 0, 0, 2);
INSERT INTO vordo_pcp.familia_materia_prima (id_familia, codigo_material)
VALUES (1, 1007), (1, 1008);

INSERT INTO vordo_pcp.pallet (id_pallet, data_montagem, desmontar_automatico)
VALUES (1, current_date - 1 + time '17:00', 0),
       (2, current_date - 1 + time '17:10', 0),
       (3, current_date - 1 + time '17:20', 0);

INSERT INTO vordo_pcp.lote_entrada
       (id_lote_entrada, sequencial_produto, id_tabela_pcp, numero_caixa, data_producao, peso, quantidade,
        tipo_embalagem, codigo_almoxarifado, id_endereco_almoxarifado, origem, data_etiqueta, data_validade,
        data_abate, id_parametro_lote, id_pallet, usuario_criacao)
VALUES (540, 1, NULL, '00010540', current_date - 1, 20.100, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 1, 'OPERADOR'),
       (541, 1, NULL, '00010541', current_date - 1, 20.200, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 1, 'OPERADOR'),
       (542, 1, NULL, '00010542', current_date - 1, 20.300, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 1, 'OPERADOR'),
       (543, 1, NULL, '00010543', current_date - 1, 21.100, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 2, 'OPERADOR'),
       (544, 1, NULL, '00010544', current_date - 9, 21.200, 1, 1, 10, 1, 'P', current_date - 9 + time '14:00',
        current_date - 1, current_date - 10, 1, 2, 'OPERADOR'),
       (545, 1, NULL, '00010545', current_date - 1, 21.300, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 2, 'OPERADOR'),
       (546, 15, NULL, '00010546', current_date - 1, 10.000, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 3, 'OPERADOR'),
       (547, 15, NULL, '00010547', current_date - 1, 20.000, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 3, 'OPERADOR'),
       (548, 15, NULL, '00010548', current_date - 1, 30.000, 1, 1, 10, 1, 'P', current_date - 1 + time '14:00',
        current_date + 7, current_date - 1, 1, 3, 'OPERADOR'),
       (550, 14, 1, '00010550', current_date - 1, 12.000, 1, 1, 10, 1, 'P', current_date - 1 + time '15:00',
        current_date + 7, current_date - 1, 1, NULL, 'OPERADOR'),
       (551, 14, 1, '00010551', current_date - 1, 15.000, 1, 1, 10, 1, 'P', current_date - 1 + time '15:05',
        current_date + 7, current_date - 1, 1, NULL, 'OPERADOR');

-- The trimmings' entry into stock, copied for the lots a grouped weighing makes of them.
INSERT INTO vordo_ven.conta_corrente_produto
       (data_movimento, codigo_empresa, sequencial_produto, id_lote_entrada, entrada_saida, quantidade, quantidade2,
        historico, usuario)
VALUES (current_date - 1 + time '15:00', 1, 14, 550, 'E', 12.000, 1, '00010550', 'OPERADOR'),
       (current_date - 1 + time '15:05', 1, 14, 551, 'E', 15.000, 1, '00010551', 'OPERADOR');

-- Reception 3: the same trimmings bought from another plant; each item's lot is created with it.
INSERT INTO vordo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, data_recepcao, tipo_recepcao)
VALUES (3, 1, current_date - 1, 'N');
INSERT INTO vordo_ven.item_recepcao_produto
       (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, quantidade, numero_caixa, peso,
        codigo_almoxarifado, data_producao, usuario)
VALUES (920, 3, 14, 1, '00090920', 12.000, 10, current_date - 1, 'OPERADOR'),
       (921, 3, 14, 1, '00090921', 15.000, 10, current_date - 1, 'OPERADOR');
